#include "core/EventCheck.h"

#include "tool/qv_ace_log.h"

#include <bit>

namespace qv {

void EventCheck::report(unsigned unusable, std::string_view reader)
{
    constexpr const char* namesByBit[] = {"position", "orientation", "confidence", "button"};
    if (refusal.first())
        logError("qv:%s skips events whose '%s' has the wrong type or too few values\n", std::string(reader).c_str(),
                 namesByBit[std::countr_zero(unusable)]);
}

} // namespace qv
