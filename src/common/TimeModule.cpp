#include "common/TimeModule.h"

#include "core/OSUtils.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int fallbackSleepMs = 1;
constexpr double fallbackCyclesPerSecond = 100;
constexpr double shortestWaitMs = 10;

bool isBlank(const std::string& text)
{
    return TextScanner(text).readWord().empty();
}

} // namespace

void TimeModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    if (!isBlank(attributes.get("sleep")))
        sleepMs = attributes.getInt("sleep").value_or(fallbackSleepMs);
    else if (attributes.get("sleep").empty() && !isBlank(attributes.get("rate")))
        rate = attributes.getDouble("rate").value_or(fallbackCyclesPerSecond) / 1000;
    display = attributes.get("display") == "true";
}

void TimeModule::start()
{
    if (!isInitialized())
        return;
    cycles = 0;
    startTime = OSUtils::currentTime();
}

int TimeModule::stop()
{
    ++cycles;
    if (rate != 0) {
        const double wait = static_cast<double>(cycles) / rate - elapsedMs();
        if (wait >= shortestWaitMs)
            OSUtils::sleep(wait);
    } else if (sleepMs != 0) {
        OSUtils::sleep(sleepMs);
    }
    return 0;
}

void TimeModule::close()
{
    if (display)
        logError("qv:Framerate %f\n", static_cast<double>(cycles) * 1000 / elapsedMs());
}

double TimeModule::elapsedMs() const
{
    return OSUtils::currentTime() - startTime;
}

} // namespace qv
