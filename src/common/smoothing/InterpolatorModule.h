#pragma once

#include "common/ClockedNodeModule.h"
#include "common/smoothing/ElasticFilterNode.h"

namespace qv {

/// Makes and drives "ElasticFilter" nodes.
class InterpolatorModule : public ClockedNodeModule<ElasticFilterNode> {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
};

} // namespace qv
