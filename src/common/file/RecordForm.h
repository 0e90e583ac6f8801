#pragma once

#include "core/Event.h"

#include <iosfwd>

namespace qv {

/// One of the two ways to spell the records of a recording, as docs/formats.md describes them.
struct RecordForm {
    /// The station and the event's text form.
    static const RecordForm text;
    /// Eleven numbers: station, time, position, orientation, button and confidence.
    static const RecordForm fixedColumns;

    /// The standard attributes that `append` reads, and that must be usable.
    unsigned needed;

    /// Appends a record and its line end.
    void (*append)(std::string& line, const Event& event, int station);

    /// Reads a record from a stream in the C locale. After a failure the event is not a complete record.
    bool (*read)(std::istream& in, Event& event, int& station);
};

} // namespace qv
