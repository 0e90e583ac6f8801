#include "tool/qv_ace_log.h"

#include "tool/Format.h"

#include <ace/Log_Msg.h>

#include <algorithm>
#include <cerrno>

namespace qv {
namespace {

constexpr std::size_t longestMessage = 8191;

/// ACE cuts a record at 4095 characters, so a longer message goes in several.
constexpr std::size_t longestRecord = 4000;

[[gnu::format(printf, 2, 0)]] void logAt(ACE_Log_Priority priority, const char* format, va_list arguments)
{
    const int lastError = errno;
    std::string message = formatTextList(format, arguments);
    message.resize(std::min(message.size(), longestMessage));

    ACE_Log_Msg* logger = ACE_Log_Msg::instance();
    logger->acquire();
    for (std::size_t start = 0; start < message.size(); start += longestRecord) {
        logger->conditional_set(__FILE__, __LINE__, 0, lastError);
        logger->log(priority, "%C", message.substr(start, longestRecord).c_str());
    }
    logger->release();
    errno = lastError;
}

} // namespace

void logDebug(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logAt(LM_DEBUG, format, arguments);
    va_end(arguments);
}

void logInfo(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logAt(LM_INFO, format, arguments);
    va_end(arguments);
}

void logWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logAt(LM_WARNING, format, arguments);
    va_end(arguments);
}

void logError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logAt(LM_ERROR, format, arguments);
    va_end(arguments);
}

} // namespace qv
