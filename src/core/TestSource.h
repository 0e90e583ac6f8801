#pragma once

#include "core/SourceNode.h"

namespace qv {

/// Emits a configured event, with random noise if that is asked for.
class TestSource : public SourceNode {
public:
    /// Emits one event, stamped now.
    void push();

protected:
    TestSource(int frequency, int offset) : frequency(frequency), offset(offset) {}

private:
    friend class TestModule;

    Event& perturb();

    int frequency;
    int offset;
    double noise = -1;
    Event noisyEvent;
};

} // namespace qv
