/*
 * Decodes the same frame with a fresh decoder and with one that already holds 100 valid bodies,
 * then compares the results.
 */
#include "Fuzz.h"
#include "input/art/ARTDataTrackerModule.h"

/// A frame gives the same bodies whatever came before it.
void qv::fuzz::testOne(Bytes input)
{
    ARTDataTrackerChomp fresh;
    fresh.chomp(asText(input));

    ARTDataTrackerChomp used;
    for (int id = 0; id < 100; ++id)
        used.getBodyRecords()[id].valid = true;
    used.chomp(asText(input));

    for (auto& [id, body] : fresh.getBodyRecords()) {
        ARTDataTrackerModule::convert(body);
        require(body.id == id && used.getBodyRecords().at(id).location == body.location);
    }
    // Bodies that the frame leaves out must have lost their old valid mark.
    for (const auto& [id, body] : used.getBodyRecords())
        require(body.valid == fresh.getBodyRecords().contains(id));
}
