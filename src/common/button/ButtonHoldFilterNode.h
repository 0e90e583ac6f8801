#pragma once

#include "core/ProcessingNode.h"

#include <array>

namespace qv {

/// Keeps each of the low eight buttons pressed for some cycles after its release, which bridges a flickering contact.
/// It emits on `push`, not when an event arrives.
class ButtonHoldFilterNode : public ProcessingNode {
public:
    static constexpr int defaultOffDuration = 2;

    explicit ButtonHoldFilterNode(int offDuration = defaultOffDuration) : offDuration(offDuration) {}

    void onEventGenerated(Event& event, Node& generator) override;

    /// Counts one cycle and emits the latest event, from the first one on.
    void push();

private:
    int offDuration;
    bool started = false;
    unsigned short pressed = 0;
    /// For each button, how many more cycles it stays set without being pressed.
    std::array<int, 8> cyclesLeft{};
    Event output;
};

} // namespace qv
