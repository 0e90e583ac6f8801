#include "common/CallbackModule.h"
#include "common/LogModule.h"
#include "common/TimeModule.h"
#include "common/console/ConsoleModule.h"
#include "common/file/FileModule.h"
#include "core/Context.h"
#include "core/TestModule.h"
#include "network/NetworkSinkModule.h"
#include "network/NetworkSourceModule.h"
#include "network/TCPModule.h"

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
    addNewModule<NetworkSinkModule>(context, "NetworkSinkConfig");
    addNewModule<ConsoleModule>(context, "ConsoleConfig");
    addNewModule<NetworkSourceModule>(context, "NetworkSourceConfig");
    addNewModule<TimeModule>(context, "TimeConfig");
    addNewModule<FileModule>(context, "FileConfig");
    addNewModule<TCPModule>(context, "TCPConfig");
    addNewModule<CallbackModule>(context, "CallbackConfig");
}

} // namespace qv
