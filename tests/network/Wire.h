#pragma once

#include "support/Files.h"
#include "support/Program.h"
#include "support/Rig.h"

// Datagrams spelled out without the product's encoder.

namespace qv::test {

inline std::string word(int value)
{
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string record(int station, const std::string& text, const std::string& name = "")
{
    const int nameLength = static_cast<int>(name.size());
    return word(station) + word(nameLength + static_cast<int>(text.size()) + 8) + word(nameLength) + name + '\0' +
           text + '\0';
}

inline std::string datagram(int maxStation, int count, const std::string& records)
{
    return "\xBE\xEF" + word(0x0200) + word(maxStation) + word(count) + word(static_cast<int>(records.size())) +
           records;
}

/// The text of an event that has only its time.
inline std::string stamp(int time)
{
    return '{' + std::to_string(time) + ".000000-0<0:}";
}

inline Event eventAt(double time)
{
    Event event;
    event.time = time;
    return event;
}

/// Whether a pose gets from one running program to another, when sink and source both have these attributes.
inline bool programsExchangeEvents(const std::string& sinkAttributes, const std::string& sourceAttributes)
{
    const char* paced = "<TimeConfig sleep='5'/>";
    const Program sender({writeConfiguration(paced, "<NetworkSink number='2' " + sinkAttributes +
                                                        "><TestSource position='1.5 2 3'/></NetworkSink>")});
    const Program receiver({writeConfiguration(paced, "<FileSink file='received.txt'><NetworkSource number='2' " +
                                                          sourceAttributes + "/></FileSink>")});
    return waitUntil([] { return occurrences(readFile(scratchPath("received.txt")), "=[3:1.5;2;3]}\n") >= 2; });
}

} // namespace qv::test
