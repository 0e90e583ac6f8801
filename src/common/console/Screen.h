#pragma once

#include <string_view>

/// The console's display on standard output. What is not a terminal gets the plain text, one screen after another.
namespace qv::screen {

/// Replaces what the screen shows with the lines of both texts. If the window is too low, the body is cut short.
/// Control characters and bytes that are not UTF-8, which an event from outside can hold, are shown as '?'.
void draw(std::string_view body, std::string_view footer);

/// Erases that many lines above the cursor, and puts it at the start of the first.
void eraseLastLines(int count);

void clear();

} // namespace qv::screen
