#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"

#include <vector>

namespace qv {

/// Base of the modules that make nodes of one class and call their `push` once in every cycle, in the order in which
/// they were made. It works without its configuration element, and does not own the nodes.
template <class ClockedNode>
class ClockedNodeModule : public Module, public NodeFactory {
public:
    void pushEvent() override
    {
        // By index, because a callback in the graph may create a node.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->push();
    }

protected:
    Node* add(ClockedNode* node)
    {
        nodes.push_back(node);
        initialized = 1;
        return node;
    }

private:
    std::vector<ClockedNode*> nodes;
};

} // namespace qv
