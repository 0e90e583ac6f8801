#pragma once

#include "common/ClockedNodeModule.h"
#include "common/button/ButtonHoldFilterNode.h"

namespace qv {

/// Makes and drives "ButtonHoldFilter" nodes.
class ButtonHoldFilterModule : public ClockedNodeModule<ButtonHoldFilterNode> {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
};

} // namespace qv
