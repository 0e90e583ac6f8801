/*
 * Prepares a context for use: it registers the event types, then adds the common node factory and
 * the modules, each with its configuration name. A static object starts ACE when the library is
 * loaded, before this function can be called from outside. The sequence of the calls matters,
 * since it sets which factory is asked first.
 */
#include "common/CallbackModule.h"
#include "common/CommonNodeFactory.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "common/button/ButtonHoldFilterModule.h"
#include "common/console/ConsoleModule.h"
#include "common/file/FileModule.h"
#include "common/groupgate/GroupGateModule.h"
#include "common/smoothing/InterpolatorModule.h"
#include "core/Context.h"
#include "core/TestModule.h"
#include "input/art/ARTDataTrackerModule.h"
#include "input/dynasight/DynaSightModule.h"
#include "input/fasttrak/FastTrakModule.h"
#include "input/fob/FOBModule.h"
#include "input/gps/GPSModule.h"
#include "input/intersense/InterSenseModule.h"
#include "input/multicast/MulticastInputModule.h"
#include "input/orientation/OrientationModule.h"
#include "input/parbutton/ParButtonModule.h"
#include "input/pellix/PellixModule.h"
#include "input/speech/SpeechModule.h"
#include "input/ultratrak/UltraTrakModule.h"
#include "input/xsens/XSensModule.h"
#include "network/NetworkSinkModule.h"
#include "network/NetworkSourceModule.h"
#include "network/TCPModule.h"

#include <ace/Init_ACE.h>

namespace qv {
namespace {

/// ACE is ready for as long as the library is loaded.
const struct AceLifetime {
    // Runs during static initialization, so that code called later need not start ACE itself. ACE
    // counts these calls, so a program that also calls init and fini does not disturb this pair.
    AceLifetime() { ACE::init(); }
    // Statics are destroyed in reverse order of construction. The node factory below is first
    // built in a later call and therefore goes before ACE does.
    ~AceLifetime() { ACE::fini(); }
} aceLifetime;

} // namespace

void initializeContext(Context& context)
{
    // Comes before the factory and the modules, so that their code can count on the event types
    // being registered.
    Event::registerAllKnownTypes();

    // The order is that in which the factories are asked.
    static CommonNodeFactory commonNodes;
    // The factory is built in the first call and shared by later ones, for whatever context they
    // bring. It is asked before the modules.
    context.addFactory(commonNodes);
    addNewModule<LogModule>(context, "LogConfig");
    addNewModule<TestModule>(context, "TestConfig");
    addNewModule<NetworkSinkModule>(context, "NetworkSinkConfig");
    addNewModule<OrientationModule>(context, "OrientationConfig");
    addNewModule<ConsoleModule>(context, "ConsoleConfig");
    addNewModule<NetworkSourceModule>(context, "NetworkSourceConfig");
    addNewModule<MulticastInputModule>(context, "MulticastInputConfig");
    addNewModule<InterSenseModule>(context, "InterSenseConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<FileModule>(context, "FileConfig");
    addNewModule<ParButtonModule>(context, "ParButtonConfig");
    addNewModule<TCPModule>(context, "TCPConfig");
    addNewModule<FOBModule>(context, "FOBConfig");
    addNewModule<FastTrakModule>(context, "FastTrakConfig");
    addNewModule<ARTDataTrackerModule>(context, "ARTDataTrackerConfig");
    addNewModule<UltraTrakModule>(context, "UltraTrakConfig");
    addNewModule<GroupGateModule>(context, "GroupGateConfig");
    // The one name here that is not the class name with Config in place of Module, so it cannot be
    // derived from the class.
    addNewModule<SpeechModule>(context, "SpeechRecoConfig");
    addNewModule<InterpolatorModule>(context, "InterpolatorConfig");
    addNewModule<ButtonHoldFilterModule>(context, "ButtonHoldFilterConfig");
    addNewModule<GPSModule>(context, "GPSConfig");
    addNewModule<DynaSightModule>(context, "DynaSightConfig");
    addNewModule<PellixModule>(context, "PellixConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
    addNewModule<XSensModule>(context, "XSensConfig");
}

} // namespace qv
