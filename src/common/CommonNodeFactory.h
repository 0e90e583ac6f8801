#pragma once

#include "core/NodeFactory.h"

namespace qv {

/// Makes the processing nodes that need no module, and their ports. It has no state. An attribute that does not parse
/// leaves its default and never keeps a node from being built.
class CommonNodeFactory : public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
};

} // namespace qv
