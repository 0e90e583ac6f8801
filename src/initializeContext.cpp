#include "common/CallbackModule.h"
#include "common/CommonNodeFactory.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "common/button/ButtonHoldFilterModule.h"
#include "common/groupgate/GroupGateModule.h"
#include "common/smoothing/InterpolatorModule.h"
#include "core/Context.h"
#include "core/TestModule.h"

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
    static CommonNodeFactory commonNodes;
    context.addFactory(commonNodes);
    addNewModule<LogModule>(context, "LogConfig");
    addNewModule<TestModule>(context, "TestConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<GroupGateModule>(context, "GroupGateConfig");
    addNewModule<InterpolatorModule>(context, "InterpolatorConfig");
    addNewModule<ButtonHoldFilterModule>(context, "ButtonHoldFilterConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
}

} // namespace qv
