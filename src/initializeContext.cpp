#include "common/CallbackModule.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "core/Context.h"
#include "core/TestModule.h"
#include "input/art/ARTDataTrackerModule.h"
#include "input/dynasight/DynaSightModule.h"
#include "input/fasttrak/FastTrakModule.h"
#include "input/fob/FOBModule.h"
#include "input/multicast/MulticastInputModule.h"
#include "input/orientation/OrientationModule.h"
#include "input/pellix/PellixModule.h"
#include "input/ultratrak/UltraTrakModule.h"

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
    addNewModule<OrientationModule>(context, "OrientationConfig");
    addNewModule<MulticastInputModule>(context, "MulticastInputConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<FOBModule>(context, "FOBConfig");
    addNewModule<FastTrakModule>(context, "FastTrakConfig");
    addNewModule<ARTDataTrackerModule>(context, "ARTDataTrackerConfig");
    addNewModule<UltraTrakModule>(context, "UltraTrakConfig");
    addNewModule<DynaSightModule>(context, "DynaSightConfig");
    addNewModule<PellixModule>(context, "PellixConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
}

} // namespace qv
