#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Emits each event of its ports with the latest button words of "Arg1" and "Arg2" combined.
class ButtonOpNode : public ProcessingNode {
public:
    enum Op { Or, And };

    explicit ButtonOpNode(Op op) : op(op) {}

    void onEventGenerated(Event& event, Node& generator) override
    {
        if (generator.isNodePort() != 1 || !canRead(event, Event::Button))
            return;
        (generator.getType() == "Arg1" ? first : second) = event.getButton();
        output = event;
        output.setButton(op == Or ? first | second : first & second);
        updateObservers(output);
    }

private:
    Op op;
    unsigned short first = 0;
    unsigned short second = 0;
    Event output;
};

} // namespace qv
