#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "core/TestSource.h"

#include <cstdint>
#include <vector>

namespace qv {

/// Makes "TestSource" nodes and lets each emit every n-th cycle, so that a graph can run without a device.
class TestModule : public Module, public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void pushEvent() override;

private:
    std::vector<TestSource*> sources;
    std::int64_t cycle = 0;
};

} // namespace qv
