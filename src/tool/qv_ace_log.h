#pragma once

namespace qv {

// printf-like front ends of the ACE logger, one for each priority in use. The line end is part of the format, and a
// message is cut at 8191 characters. Any thread may call; errno is left as it was.

[[gnu::format(printf, 1, 2)]] void logDebug(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void logInfo(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void logWarning(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);

} // namespace qv
