#include "core/OSUtils.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/OS_NS_unistd.h>

#include <algorithm>

namespace qv {

double OSUtils::currentTime()
{
    const ACE_Time_Value now = ACE_OS::gettimeofday();
    return static_cast<double>(now.sec()) * 1000.0 + static_cast<double>(now.usec()) / 1000.0;
}

void OSUtils::sleep(double milliseconds)
{
    // Thirty years, which still fit the integer that the microseconds go into.
    constexpr double longest = 1e12;
    if (milliseconds > 0)
        ACE_OS::sleep(ACE_Time_Value(0, static_cast<suseconds_t>(std::min(milliseconds, longest) * 1000.0)));
}

} // namespace qv
