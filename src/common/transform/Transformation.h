#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Base of the nodes that change the pose of each event. It answers every query through its input, the first child
/// that is not a port, and transforms the answer too. All results are the one output event, which the next event or
/// query overwrites.
class Transformation : public ProcessingNode {
public:
    int isEventGenerator() override { return isGenerator(getChild(0)); }
    void onEventGenerated(Event& event, Node& generator) override;

    int isEventQueue() override;
    Event& getEvent(unsigned index) override;
    Event& getEventNearTime(double time) override;
    unsigned getSize() override;

    int isTimeDependend() override;
    Event& getEventAtTime(double time) override;

protected:
    /// The output event, or null for an event that cannot be transformed. The argument may be the output event itself
    /// or Event::null, so an override calls copyToOutput and then works on the copy.
    virtual Event* transformEvent(Event* event) = 0;

    /// Gives the output event the time stamp and attributes of this one, and all four standard attributes. False if
    /// the needed ones (a set of Event::Standard) cannot be read.
    bool copyToOutput(const Event& event, unsigned needed);

    Event output;

private:
    Event& answer(Event& found);
    Event& answerFromQueue(Event& found, unsigned index);
};

} // namespace qv
