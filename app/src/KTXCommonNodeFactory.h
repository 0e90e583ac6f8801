#pragma once

#include "core/NodeFactory.h"

namespace qv {

/// Makes the program's nodes that belong to no module.
class KTXCommonNodeFactory final : public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
};

} // namespace qv
