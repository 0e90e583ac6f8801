#pragma once

#include "core/Module.h"
#include "core/NodeFactoryContainer.h"
#include "core/VideoUser.h"

#include <concepts>
#include <map>
#include <string>
#include <vector>

namespace qv {

/// The modules and node factories, the file search path, the node graph and the main loop. It has no lock: one thread,
/// called the main thread throughout, uses it. Modules are visited in the byte order of their names.
class Context {
public:
    /// With a nonzero argument the library's modules are registered, and the destructor deletes every module that is
    /// registered by then. Factories and video users are never deleted.
    explicit Context(int init = 0);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    /// The name is that of the module's configuration element. An earlier module of that name is forgotten.
    void addModule(const std::string& name, Module& module);
    Module* getModule(const std::string& name) const;
    void removeModule(Module& module);

    void addFactory(NodeFactory& factory) { factories.addFactory(factory); }
    void removeFactory(NodeFactory& factory) { factories.removeFactory(factory); }

    /// Initialises the configured modules and builds the graph. A faulty file ends the process with status 1.
    void parseConfiguration(const std::string& path);
    Node* getRootNode() const { return rootNode; }
    const std::string& getRootNamespace() const { return rootNamespace; }

    /// The node whose element has this value in an attribute that the document type declares as ID, or null.
    Node* findNode(const std::string& id) const;

    /// A node on a new element, to be placed with Node::addChild. Null if no factory makes one, or before parsing.
    Node* createNode(const std::string& name, StringTable& attributes);

    // The search path, which starts as ".". A directory that is already on it keeps its place.
    void addDirectoryFirst(const std::string& directory);
    void addDirectoryLast(const std::string& directory);
    void removeDirectory(const std::string& directory);
    bool hasDirectory(const std::string& directory) const;
    /// Looks for a relative name along the search path. The full name is written only on success.
    bool findFile(const std::string& name, std::string& fullName) const;

    /// start; then stop, pushEvents and pullEvents until stop answers nonzero; then close. Catches nothing.
    void run();
    /// The same at so many cycles a second; unpaced for a rate of 0 or below.
    void runAtRate(double rate);

    // The steps, for a host that runs its own loop.
    void start();
    void pushEvents();
    void pullEvents();
    /// Asks every module and answers the OR of their answers.
    int stop();
    /// Closes every module, then sleeps for a second. If one throws, the rest are closed before that is thrown on.
    void close();

    void registerVideoUser(VideoUser* user);
    void unregisterVideoUser(VideoUser* user);
    void newVideoFrame(const unsigned char* image, int width, int height, PIXEL_FORMAT format);

private:
    friend class ConfigurationParser;

    std::map<std::string, Module*> modules;
    Node* rootNode = nullptr;
    NodeFactoryContainer factories;
    bool cleanUp = false;
    std::string configurationFile;
    std::vector<std::string> directories;
    std::string rootNamespace;
    std::vector<VideoUser*> videoUsers;
    /// Every DOM document that points back to this context.
    std::vector<void*> documents;
};

/// Registers the attribute types, the common node factory and the library's modules.
void initializeContext(Context& context);

/// Registers a new module, first as a node factory if it is one, with a context that deletes its modules.
template <std::derived_from<Module> M>
void addNewModule(Context& context, const std::string& name)
{
    auto* module = new M;
    if constexpr (std::derived_from<M, NodeFactory>)
        context.addFactory(*module);
    context.addModule(name, *module);
}

} // namespace qv
