#pragma once

#include "core/ProcessingNode.h"
#include "tool/ReportOnce.h"

#include <string>

namespace qv {

/// Renames, discards or creates an attribute, and passes on only the events on which that succeeded. It edits the
/// sender's own event, so the sender's later observers see the change too.
class EventUtilityNode : public ProcessingNode {
public:
    void setRename(const std::string& from, const std::string& to) { renaming = {from, to}; }
    void setDiscard(const std::string& attributeName) { discarded = attributeName; }
    /// Tried only on events that were neither renamed nor discarded from. One that has the attribute passes as it is.
    void setCreate(const std::string& typeName, const std::string& attributeName, const std::string& valueText)
    {
        creation = {typeName, attributeName, valueText};
    }

    void onEventGenerated(Event& event, Node& generator) override;

private:
    struct Renaming {
        std::string from, to;
    };

    struct Creation {
        std::string typeName, attributeName, valueText;
    };

    bool create(Event& event);

    Renaming renaming;
    std::string discarded;
    Creation creation;
    ReportOnce unknownType;
};

} // namespace qv
