#pragma once

#include "core/Node.h"
#include "core/StringTable.h"

namespace qv {

/// An element of the configuration section, through which a module reads its nested settings.
class ConfigNode : public Node {
public:
    StringTable& getAttributes() { return attributes; }

    virtual unsigned countChildren() const { return Node::countChildren(); }
    virtual ConfigNode* getChild(unsigned index) const { return dynamic_cast<ConfigNode*>(Node::getChild(index)); }

protected:
    explicit ConfigNode(StringTable attributes) : attributes(std::move(attributes)) {}

private:
    friend class ConfigurationParser;

    StringTable attributes;
};

} // namespace qv
