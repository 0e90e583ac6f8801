#include "common/file/FileSource.h"

#include <cmath>
#include <limits>

namespace qv {

void FileSource::emit(const Event& record, double passTime)
{
    event = record;
    if (localtime)
        event.time = passTime;
    updateObservers(event);
}

double FileSource::preload(File& file)
{
    double earliest = std::numeric_limits<double>::infinity();
    Event record;
    int recordStation = 0;
    file.reset();
    while (file.read(record, &recordStation)) {
        // It has no place on the time line, and would hold the replay up for ever.
        if (!std::isfinite(record.time))
            continue;
        earliest = std::min(earliest, record.time);
        if (recordStation == station)
            preloaded.emplace(record.time, record);
    }
    next = preloaded.begin();
    return earliest;
}

void FileSource::restart()
{
    next = preloaded.begin();
    // Merely reading a standard attribute adds it, and the whole process shares this event.
    const double time = Event::null.time;
    updateObservers(Event::null);
    Event::null.clearAttributes();
    Event::null.time = time;
}

} // namespace qv
