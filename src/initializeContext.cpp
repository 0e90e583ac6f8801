#include "common/CallbackModule.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "core/Context.h"
#include "core/TestModule.h"
#include "input/gps/GPSModule.h"
#include "input/intersense/InterSenseModule.h"
#include "input/parbutton/ParButtonModule.h"
#include "input/speech/SpeechModule.h"
#include "input/xsens/XSensModule.h"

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
    addNewModule<InterSenseModule>(context, "InterSenseConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<ParButtonModule>(context, "ParButtonConfig");
    addNewModule<SpeechModule>(context, "SpeechRecoConfig");
    addNewModule<GPSModule>(context, "GPSConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
    addNewModule<XSensModule>(context, "XSensConfig");
}

} // namespace qv
