#pragma once

#include "support/Events.h"
#include "support/Rig.h"

#include <optional>

namespace qv::test {

/// One node under a probe. It is given as the inside of its start tag: `NodeRig rig("RangeFilter max='2'")`.
class NodeRig : public Rig {
public:
    explicit NodeRig(const std::string& tag, const std::string& inputs = "<Feed/>")
        : Rig("", "<Probe><" + tag + ">" + inputs + "</" + tag.substr(0, tag.find(' ')) + "></Probe>")
    {}

    template <class N = Node>
    N& node()
    {
        return dynamic_cast<N&>(*probe().getChild(0));
    }

    /// Sends the event, and answers what the node emits for it.
    std::optional<Event> answerTo(const Event& event, const std::string& feedName = "")
    {
        const std::size_t before = events().size();
        send(event, feedName);
        return events().size() > before ? std::optional(events().back()) : std::nullopt;
    }

    /// Throws if the node emits nothing.
    Event resultOf(const Event& event, const std::string& feedName = "") { return answerTo(event, feedName).value(); }
};

inline Event at(double time, Event event = {})
{
    event.time = time;
    return event;
}

template <class T>
Event with(std::string_view name, const T& value, Event event = {})
{
    event.delAttribute(name);
    event.setAttribute(name, value);
    return event;
}

inline Event buttonEvent(unsigned short button, Event event = {})
{
    return with("button", button, std::move(event));
}

} // namespace qv::test
