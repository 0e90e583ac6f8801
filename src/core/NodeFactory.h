#pragma once

#include "core/Node.h"
#include "core/StringTable.h"

#include <string>

namespace qv {

/// Makes graph nodes from elements of the configuration. Main thread only.
class NodeFactory {
public:
    /// A new node, or null for an element that this factory does not know or refuses. The table is gone after the
    /// call, and the node is not yet bound to its element.
    virtual Node* createNode(const std::string& name, StringTable& attributes) = 0;

    virtual ~NodeFactory() = default;
};

} // namespace qv
