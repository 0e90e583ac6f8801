#include "common/CallbackModule.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "core/Context.h"
#include "core/TestModule.h"
#include "input/gps/GPSModule.h"

#include <ace/Init_ACE.h>

namespace qv {
namespace {

/// ACE is ready for as long as the library is loaded.
const struct AceLifetime {
    AceLifetime() { ACE::init(); }
    ~AceLifetime() { ACE::fini(); }
} aceLifetime;

} // namespace

void initializeContext(Context& context)
{
    Event::registerAllKnownTypes();

    // The order is that in which the factories are asked.
    addNewModule<LogModule>(context, "LogConfig");
    addNewModule<TestModule>(context, "TestConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
    addNewModule<GPSModule>(context, "GPSConfig");
}

} // namespace qv
