#pragma once

#include "common/file/File.h"
#include "core/SourceNode.h"

#include <map>

namespace qv {

/// Emits the recorded events of one station when the FileModule tells it to.
class FileSource final : public SourceNode {
public:
    FileSource(int station, bool localtime) : station(station), localtime(localtime) {}

    /// Passes a copy of the record on, with the time of the pass if the source is set to local time.
    void emit(const Event& record, double passTime);

    // Realtime replay.

    /// Reads the whole file, which must not loop, and keeps this station's records in the order of their time stamps.
    /// Answers the earliest time stamp of any station, or infinity.
    double preload(File& file);
    bool isExhausted() const { return next == preloaded.end(); }
    /// Both only while the source is not exhausted.
    double nextTime() const { return next->first; }
    void emitNext(double passTime) { emit((next++)->second, passTime); }
    /// Goes back to the first record, and passes Event::null on to mark that.
    void restart();

    const int station;

private:
    const bool localtime;
    std::multimap<double, Event> preloaded;
    std::multimap<double, Event>::const_iterator next = preloaded.end();
};

} // namespace qv
