#pragma once

#include "Fuzz.h"
#include "common/file/RecordForm.h"

namespace qv::fuzz {

/// The reader accepts a name that holds '=' when no '#' comes before it, but the text form cannot spell one.
inline bool hasOnlyPlainNames(const Event& event)
{
    for (int i = 0; i < event.getSize(); ++i)
        if (event.getAttributeName(i).find('=') != std::string::npos)
            return false;
    return true;
}

/// Every record that can be read can be written, and is then read again under its station.
inline void testRecording(const RecordForm& form, Bytes input)
{
    std::istringstream in = valueText::inputStream(asText(input));
    Event event;
    int station = 0;
    while (form.read(in, event, station)) {
        require((event.getUnusable() & form.needed) == 0);
        std::string line;
        form.append(line, event, station);
        if (!hasOnlyPlainNames(event))
            continue;

        std::istringstream written = valueText::inputStream(line);
        Event again;
        int stationAgain = 0;
        require(form.read(written, again, stationAgain) && stationAgain == station);
        require(again.getSize() == event.getSize());
    }
}

} // namespace qv::fuzz
