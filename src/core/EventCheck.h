#pragma once

#include "core/Event.h"
#include "tool/ReportOnce.h"

#include <string_view>

namespace qv {

/// An event from a datagram, a recording or a prompt can hold a standard attribute of another type, or a vector that
/// is too short. Whatever reads standard attributes keeps one of these and asks it first:
/// `if (!check.accepts(event, Event::Pose, getType())) return;`
class EventCheck {
public:
    /// Whether the needed attributes (a set of Event::Standard) can be read; missing ones can. The first refusal is
    /// logged with the reader's name.
    bool accepts(const Event& event, unsigned needed, std::string_view reader)
    {
        const unsigned unusable = event.getUnusable() & needed;
        if (unusable != 0)
            report(unusable, reader);
        return unusable == 0;
    }

private:
    void report(unsigned unusable, std::string_view reader);

    ReportOnce refusal;
};

} // namespace qv
