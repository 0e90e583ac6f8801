#pragma once

#include "core/Context.h"

#include <xercesc/dom/DOMElement.hpp>

#include <map>
#include <string>

namespace qv {

/// Turns a configuration file into initialised modules and a node graph, for Context::parseConfiguration. A fault of
/// the file ends the process with status 1; an element that nobody knows is logged and skipped.
class ConfigurationParser {
public:
    explicit ConfigurationParser(Context* context);
    virtual ~ConfigurationParser() = default;

    /// The root node, which the caller owns. The document lives until the process ends.
    Node* parseConfigurationFile(const std::string& path);

    ConfigNode* buildConfigNode(xercesc::DOMElement* element);
    /// Null if no node was made for the element.
    Node* buildTree(xercesc::DOMElement* element);
    static std::unique_ptr<StringTable> parseAttributes(const xercesc::DOMElement* element);

private:
    xercesc::DOMDocument* loadDocument(const std::string& path);
    void configureModules(const xercesc::DOMElement& configuration);
    Node* buildReference(xercesc::DOMElement* element, const std::string& use);

    Context* context;
    std::map<std::string, Node*> definitions;
};

} // namespace qv
