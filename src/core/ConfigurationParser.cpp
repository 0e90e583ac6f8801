/*
 * Loads an XML file with Xerces and walks it twice over: first the single configuration element,
 * whose children initialise the modules of the same name, then the other children of the root,
 * which become the node graph. Nodes are tied to their DOM elements by setParent, so the builders
 * recurse over elements and need not link nodes themselves. Named nodes are collected on the way
 * for the references that follow them.
 */
#include "core/ConfigurationParser.h"

#include "core/DOMTreeErrorReporter.h"
#include "core/Dom.h"
#include "core/QuorvaneResolver.h"
#include "core/RefNode.h"
#include "tool/FatalExit.h"
#include "tool/qv_ace_log.h"

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace qv {
namespace {

using dom::narrow;
using xercesc::DOMElement;

constexpr const XMLCh* configurationTag = u"configuration";

[[noreturn]] void failParsing(const XMLCh* message)
{
    logError("qv:An error occured during parsing\n   Message: %s\n", narrow(message).c_str());
    fatalExit(1);
}

// Searches at any depth below the root, but only in the root's own namespace, so a configuration
// element with a different namespace is not counted. None and several are both fatal.
const DOMElement& findConfiguration(const DOMElement& root)
{
    const xercesc::DOMNodeList* found = root.getElementsByTagNameNS(root.getNamespaceURI(), configurationTag);
    if (found->getLength() != 1) {
        logError("qv:not valid config file, not exactly one configuration tag\n");
        logInfo("qv:%d configurations.\n", static_cast<int>(found->getLength()));
        fatalExit(1);
    }
    return *static_cast<const DOMElement*>(found->item(0));
}

} // namespace

ConfigurationParser::ConfigurationParser(Context* context) : context(context)
{
    // Xerces must be initialised before anything else of it is used, the parser in loadDocument
    // included.
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& error) {
        // The transcoder may be what failed, and the library's messages are ASCII.
        const std::u16string_view message = error.getMessage();
        logError("qv: ConfigurationParser Error during initialization: %s\n",
                 std::string(message.begin(), message.end()).c_str());
        fatalExit(1);
    }
}

Node* ConfigurationParser::parseConfigurationFile(const std::string& path)
{
    DOMElement* root = loadDocument(path)->getDocumentElement();
    auto* rootNode = new Node;
    rootNode->setParent(root);

    logInfo("qv:Root node is %s\n", rootNode->getType().c_str());
    if (root->getNamespaceURI())
        logInfo("qv:Namespace is %s\n", narrow(root->getNamespaceURI()).c_str());
    else
        logInfo("qv:Not using namespaces!\n");

    // Comes before the tree, so that modules have had their settings by the time the factories are
    // asked for nodes.
    configureModules(findConfiguration(*root));

    logInfo("qv:parsing tracker tree section\n");
    for (DOMElement* child = root->getFirstElementChild(); child; child = child->getNextElementSibling())
        if (!xercesc::XMLString::equals(child->getLocalName(), configurationTag))
            buildTree(child);
    return rootNode;
}

xercesc::DOMDocument* ConfigurationParser::loadDocument(const std::string& path)
{
    // Declared before the parser, which holds plain pointers to the resolver and the reporter, so
    // that both outlive it.
    QuorvaneResolver resolver(context);
    DOMTreeErrorReporter reporter;
    xercesc::XercesDOMParser parser;
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Auto);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setIncludeIgnorableWhitespace(false);
    // Or an entity's elements would hang below a reference node, and their events would find no parent.
    parser.setCreateEntityReferenceNodes(false);
    parser.setXMLEntityResolver(&resolver);
    parser.setErrorHandler(&reporter);

    try {
        parser.parse(path.c_str());
    } catch (const xercesc::XMLException& error) {
        failParsing(error.getMessage());
    } catch (const xercesc::DOMException& error) {
        failParsing(error.getMessage());
    }
    // Errors that the reporter merely counts do not throw, so parse can return normally after them
    // and the count has to be checked.
    if (reporter.getErrorCount() > 0) {
        logError("qv:There were non fatal errors in the configuration file !\n");
        logError("qv:Please check the file and start again.\n");
        fatalExit(1);
    }

    // The parser would otherwise delete the document along with itself at the end of this method,
    // while the nodes still refer to its elements.
    xercesc::DOMDocument* document = parser.adoptDocument();
    dom::keepForever(document);
    return document;
}

void ConfigurationParser::configureModules(const DOMElement& configuration)
{
    logInfo("qv:parsing configuration section\n");
    for (DOMElement* child = configuration.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        ConfigNode* node = buildConfigNode(child);
        logInfo("qv:config for %s\n", node->getType().c_str());
        // Settings for a module that is not registered are passed over, so one file can serve
        // setups with different modules.
        if (Module* module = context->getModule(node->getType())) {
            // A copy, so that the node keeps its table as parsed whatever init does with this one.
            StringTable attributes = node->getAttributes();
            module->init(attributes, node);
        }
    }
}

ConfigNode* ConfigurationParser::buildConfigNode(DOMElement* element)
{
    auto* node = new ConfigNode(*parseAttributes(element));
    node->setParent(element);
    // The nested nodes are not collected here, since they are reached through their elements.
    for (DOMElement* child = element->getFirstElementChild(); child; child = child->getNextElementSibling())
        buildConfigNode(child);
    return node;
}

Node* ConfigurationParser::buildTree(DOMElement* element)
{
    const std::string tag = narrow(element->getLocalName());
    const std::unique_ptr<StringTable> attributes = parseAttributes(element);
    // Handled before the factories are asked; child elements of a Ref are not visited.
    if (tag == "Ref")
        return buildReference(element, attributes->get("USE"));

    Node* node = context->factories.createNode(tag, *attributes);
    // The children are skipped too, so one unknown element drops its whole subtree, with any DEF
    // in it.
    if (!node) {
        logInfo("qv:Warning : Could not parse element %s\n", tag.c_str());
        return nullptr;
    }
    node->setParent(element);
    if (attributes->containsKey("DEF")) {
        node->name = attributes->get("DEF");
        // Entries are made in document order, so a Ref finds only names defined before it. If a
        // name is defined twice, later references get the later node.
        definitions[node->name] = node;
        logInfo("qv:Storing Reference %s\n", node->name.c_str());
    }
    for (DOMElement* child = element->getFirstElementChild(); child; child = child->getNextElementSibling())
        buildTree(child);
    return node;
}

Node* ConfigurationParser::buildReference(DOMElement* element, const std::string& use)
{
    const auto definition = definitions.find(use);
    if (definition == definitions.end()) {
        logError("qv:Undefined reference %s\n", use.c_str());
        return nullptr;
    }
    // Refers to the defined node itself and makes no second one, so all references to a name share
    // its state.
    auto* reference = new RefNode(definition->second);
    reference->setParent(element);
    logInfo("qv:Build Reference node -> %s\n", use.c_str());
    return reference;
}

std::unique_ptr<StringTable> ConfigurationParser::parseAttributes(const DOMElement* element)
{
    auto table = std::make_unique<StringTable>();
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    // Keys are full attribute names with any prefix, unlike element tags, which are matched by
    // local name.
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i)
        table->put(narrow(attributes->item(i)->getNodeName()), narrow(attributes->item(i)->getNodeValue()));
    return table;
}

} // namespace qv
