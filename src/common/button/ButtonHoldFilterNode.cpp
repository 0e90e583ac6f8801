/*
 * Events only record the latest button word; push later derives the held buttons from it and
 * emits.
 */
#include "common/button/ButtonHoldFilterNode.h"

namespace qv {

void ButtonHoldFilterNode::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Button))
        return;
    started = true;
    pressed = event.getButton();
    output = event;
}

void ButtonHoldFilterNode::push()
{
    if (!started)
        return;
    unsigned short held = 0;
    for (std::size_t i = 0; i < cyclesLeft.size(); ++i) {
        const unsigned bit = 1u << i;
        // With offDuration 2, a released button is still reported by the next two pushes and drops
        // out on the third.
        if (pressed & bit) {
            cyclesLeft[i] = offDuration;
            held |= bit;
        } else if (cyclesLeft[i] > 0) {
            --cyclesLeft[i];
            held |= bit;
        }
    }
    output.setButton(held);
    output.timeStamp();
    updateObservers(output);
}

} // namespace qv
