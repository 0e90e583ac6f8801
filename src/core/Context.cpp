/*
 * Holds the modules, the node graph and the search path for files, and drives the main loop.
 * parseConfiguration fills the graph and records its document, on which findNode and createNode
 * depend. The run methods then start the modules, push and pull events until a module asks to
 * stop, and close them. The destructor deletes the modules only if the constructor was told to set
 * up the context itself; otherwise they stay with whoever added them.
 */
#include "core/Context.h"

#include "core/ConfigurationParser.h"
#include "core/Dom.h"
#include "core/OSUtils.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace qv {
namespace {

constexpr double closingPauseMs = 1000;
constexpr std::string_view pathSeparators = "/\\";

bool exists(const std::string& path)
{
    // With an error code the check does not throw on a file system error, and such a path counts
    // as absent.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

xercesc::DOMDocument& asDocument(void* document)
{
    return *static_cast<xercesc::DOMDocument*>(document);
}

} // namespace

Context::Context(int init)
{
    if (init != 0) {
        initializeContext(*this);
        cleanUp = true;
    }
    directories.emplace_back(".");
}

Context::~Context()
{
    while (cleanUp && !modules.empty()) {
        Module* module = modules.begin()->second;
        // Erases every name of the module before it is deleted, so one registered under two names
        // is not deleted twice.
        removeModule(*module);
        delete module;
    }
    delete rootNode;
    // The documents outlive the context, so their pointers back to it must be cleared.
    for (void* document : documents)
        dom::setUserData(asDocument(document), nullptr);
}

void Context::addModule(const std::string& name, Module& module)
{
    modules[name] = &module;
    module.context = this;
}

Module* Context::getModule(const std::string& name) const
{
    const auto found = modules.find(name);
    return found == modules.end() ? nullptr : found->second;
}

void Context::removeModule(Module& module)
{
    std::erase_if(modules, [&](const auto& entry) { return entry.second == &module; });
}

void Context::parseConfiguration(const std::string& path)
{
    configurationFile = path;
    // Done before parsing, so that files beside the configuration are found first during it. For
    // conf/a.xml this adds conf; for /a.xml it adds an empty name, which findFile turns into a
    // path from the root.
    if (const std::size_t last = path.find_last_of(pathSeparators); last != std::string::npos)
        addDirectoryFirst(path.substr(0, last));

    rootNode = ConfigurationParser(this).parseConfigurationFile(path);

    const xercesc::DOMElement& root = *dom::asElement(rootNode->element);
    documents.push_back(root.getOwnerDocument());
    dom::setUserData(*root.getOwnerDocument(), this);
    rootNamespace = dom::narrow(root.getNamespaceURI());
}

Node* Context::findNode(const std::string& id) const
{
    if (documents.empty())
        return nullptr;
    const xercesc::DOMElement* element = asDocument(documents.back()).getElementById(dom::XmlText(id).get());
    // An element for which no node was built gives null, just like an unknown id.
    return element ? static_cast<Node*>(dom::getUserData(*element)) : nullptr;
}

Node* Context::createNode(const std::string& name, StringTable& attributes)
{
    // Without a parsed document there is nothing to create the element in, so the answer is null.
    Node* node = documents.empty() ? nullptr : factories.createNode(name, attributes);
    if (!node)
        return nullptr;

    xercesc::DOMDocument& document = asDocument(documents.back());
    // The new element takes the root's namespace but is not inserted into the document; the caller
    // has to place the node.
    node->setParent(
        document.createElementNS(document.getDocumentElement()->getNamespaceURI(), dom::XmlText(name).get()));
    for (KeyIterator keys(attributes); keys.hasMoreKeys();) {
        const std::string& key = keys.nextElement();
        node->put(key, attributes.get(key));
    }
    return node;
}

void Context::addDirectoryFirst(const std::string& directory)
{
    // A directory that is already listed keeps its place and is not moved to the front.
    if (!hasDirectory(directory))
        directories.insert(directories.begin(), directory);
}

void Context::addDirectoryLast(const std::string& directory)
{
    if (!hasDirectory(directory))
        directories.push_back(directory);
}

void Context::removeDirectory(const std::string& directory)
{
    std::erase(directories, directory);
}

bool Context::hasDirectory(const std::string& directory) const
{
    return std::ranges::find(directories, directory) != directories.end();
}

bool Context::findFile(const std::string& name, std::string& fullName) const
{
    // Writes fullName only on a hit, so a failed search leaves it unchanged.
    const auto take = [&](const std::string& candidate) {
        if (!exists(candidate))
            return false;
        fullName = candidate;
        return true;
    };
    if (name.empty())
        return false;
    // A leading separator marks a full path, which is tried as it stands and not in the
    // directories.
    if (name.find_first_of(pathSeparators) == 0)
        return take(name);
    // Stops at the first hit, so the order of the directories is their priority.
    return std::ranges::any_of(directories, [&](const std::string& directory) { return take(directory + '/' + name); });
}

void Context::run()
{
    start();
    while (stop() == 0) {
        pushEvents();
        pullEvents();
    }
    close();
}

void Context::runAtRate(double rate)
{
    // A rate of 50 gives 20 ms, of which a cycle that took 5 ms sleeps 15. A rate of 0 or less
    // gives a period of 0, so no pause is added.
    const double period = rate > 0 ? 1000 / rate : 0;
    double cycleStart = OSUtils::currentTime();
    start();
    while (stop() == 0) {
        pushEvents();
        pullEvents();
        // At most one period, even if the clock was set back meanwhile.
        OSUtils::sleep(std::min(period, period - (OSUtils::currentTime() - cycleStart)));
        // Taken after the sleep, so a late cycle is not made up for by shorter ones.
        cycleStart = OSUtils::currentTime();
    }
    close();
}

void Context::start()
{
    for (const auto& [name, module] : modules)
        module->start();
}

void Context::pushEvents()
{
    for (const auto& [name, module] : modules)
        module->pushEvent();
}

void Context::pullEvents()
{
    for (const auto& [name, module] : modules)
        module->pullEvent();
}

int Context::stop()
{
    int answer = 0;
    // Asks every module, even when an earlier one has already answered; a single nonzero answer
    // ends the loop.
    for (const auto& [name, module] : modules)
        answer |= module->stop();
    return answer;
}

void Context::close()
{
    // An exception from one module must not keep the others from being closed, so the first is
    // held back until all have had their turn. Later ones are dropped, and the closing pause is
    // skipped.
    std::exception_ptr firstError;
    for (const auto& [name, module] : modules) {
        try {
            module->close();
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
    OSUtils::sleep(closingPauseMs);
}

void Context::registerVideoUser(VideoUser* user)
{
    // Keeps a user that registers twice from getting each frame twice.
    if (std::ranges::find(videoUsers, user) == videoUsers.end())
        videoUsers.push_back(user);
}

void Context::unregisterVideoUser(VideoUser* user)
{
    std::erase(videoUsers, user);
}

void Context::newVideoFrame(const unsigned char* image, int width, int height, PIXEL_FORMAT format)
{
    // By index, because a user may change the list.
    for (std::size_t i = 0; i < videoUsers.size(); ++i)
        videoUsers[i]->newVideoFrame(image, width, height, format);
}

} // namespace qv
