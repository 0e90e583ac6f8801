#pragma once

#include <string>

namespace qv::test {

/// A pseudo-terminal has no modem lines, so a test program that includes ModemLines.cpp answers the requests for them
/// itself. Answers what RTS was set to since the last call, on any line: + for raised and - for lowered.
std::string takeRtsChanges();

} // namespace qv::test
