#pragma once

#include "input/gps/GPResult.h"

#include <memory>
#include <string_view>

// Parsers for one line of NMEA 0183, from its '$' on. Fields are taken by position, and an empty one reads as 0.
// Any thread may call.

namespace qv {

/// Whether the hexadecimal number after the first '*' is the exclusive-or of the bytes between the '$' and it.
bool checkChecksum(std::string_view line);

/// Never null: a wrong checksum, an unknown tag or too few fields give an invalid result.
std::unique_ptr<GPResult> parseSentence(std::string_view line);

// One kind each, whatever the checksum: null for a line with another tag, an invalid result for one cut short.
std::unique_ptr<GPResult> parseGGA(std::string_view line);
std::unique_ptr<GPResult> parseVTG(std::string_view line);
std::unique_ptr<GPResult> parseHDG(std::string_view line);
std::unique_ptr<GPResult> parsePGRMZ(std::string_view line);

} // namespace qv
