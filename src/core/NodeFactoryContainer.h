#pragma once

#include "core/NodeFactory.h"

#include <vector>

namespace qv {

/// Asks its factories in the order they were added and takes the first node made. It does not own them.
class NodeFactoryContainer : public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// Does nothing if the factory is already there.
    void addFactory(NodeFactory& factory);
    void removeFactory(NodeFactory& factory);

private:
    std::vector<NodeFactory*> factories;
};

} // namespace qv
