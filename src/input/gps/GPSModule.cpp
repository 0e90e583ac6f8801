#include "input/gps/GPSModule.h"

#include "core/io/StreamIo.h"
#include "input/gps/GPSDriver.h"
#include "input/gps/GPSReactor.h"
#include "tool/qv_ace_log.h"

#include <ace/FILE_Connector.h>

namespace qv {
namespace {

struct SourceKind {
    std::string_view element;
    std::unique_ptr<GPSSourceBase> (*create)();
};

template <class Source>
std::unique_ptr<GPSSourceBase> create()
{
    return std::make_unique<Source>();
}

/// In the order in which they are passed on within a cycle.
constexpr SourceKind sourceKinds[] = {
    {"GPSSource", create<GPSSource>},
    {"GPSDirectionSource", create<GPSDirectionSource>},
    {"GPSGarminCompass", create<GPSGarminCompass>},
    {"GPSGarminAltitude", create<GPSGarminAltitude>},
    {"GPSInfoSource", create<GPSInfoSource>},
};

} // namespace

void GPSModule::init(StringTable& attributes, ConfigNode* localTree)
{
    settings = {attributes.get("dev"),
                attributes.getInt("baudrate").value_or(GPSSettings::defaultBaudrate),
                attributes.get("DGPSserver"),
                attributes.getInt("DGPSport").value_or(GPSSettings::defaultDgpsPort),
                attributes.getInt("DGPSmirror").value_or(GPSSettings::noMirror),
                attributes.get("rtcmdev")};
    ecefMode = attributes.get("position_mode") == "ecef";
    debug = attributes.get("debug") == "on";
    if (attributes.containsKey("logfile"))
        openLogFile(attributes.get("logfile"));

    DeviceModule::init(attributes, localTree);
    logInfo("qv:GPSModule initialized for port %s and server %s\n", settings.device.c_str(),
            settings.dgpsServer.c_str());
}

void GPSModule::openLogFile(const std::string& path)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    constexpr int mode = 0666;
    ACE_FILE_IO file;
    if (ACE_FILE_Connector().connect(file, ACE_FILE_Addr(path.c_str()), nullptr, ACE_Addr::sap_any, 0, flags, mode) !=
        0)
        logError("qv:DGPSModule error opening log file %s\n", path.c_str());
    logFile = FileDescriptor(file.get_handle());
}

Node* GPSModule::createNode(const std::string& name, StringTable&)
{
    static_assert(std::size(sourceKinds) == sourceKindCount);
    const SourceKind* kind = std::ranges::find(sourceKinds, name, &SourceKind::element);
    if (kind == std::end(sourceKinds))
        return nullptr;

    std::unique_ptr<GPSSourceBase>& source = sources[kind - sourceKinds];
    if (source) {
        logError("qv:Only one %s can be build !\n", name.c_str());
        return nullptr;
    }
    if (!isInitialized()) {
        logError("qv:GPSModule is not initialized, cannot build %s !\n", name.c_str());
        return nullptr;
    }
    source = kind->create();
    logInfo("qv:Built %s node.\n", name.c_str());
    return source.get();
}

void GPSModule::start()
{
    // Only now, so that their order is that of the kinds and not that of the configuration.
    if (readings.empty())
        for (const std::unique_ptr<GPSSourceBase>& source : sources)
            if (source)
                readings.add(*source);
    DeviceModule::start();
}

void GPSModule::close()
{
    DeviceModule::close();
    logFile.close();
}

void GPSModule::run()
{
    GPSReactor reactor(stopSignal());
    GPSDriver ownDriver(&reactor, stopSignal());
    ownDriver.setDebug(debug);
    addListenersTo(ownDriver);
    if (ownDriver.open(settings) != 0) {
        logError("qv:GPSModule could not start GPSDriver !\n");
        return;
    }
    if (debug)
        logInfo("qv:GPSModule started GPSDriver !\n");

    driver = &ownDriver;
    reactor.run_reactor_event_loop();
    driver = nullptr;
}

void GPSModule::addListenersTo(GPSDriver& newDriver)
{
    // No lock is needed, since the list stays as `start` made it.
    for (DeviceSource* source : readings.sources())
        newDriver.addListener(static_cast<GPSSourceBase*>(source), this);
    if (logFile.isOpen())
        newDriver.addListener(this);
}

void GPSModule::newData(const GPResult*, const char* line, void*)
{
    writeAll(logFile.get(), asBytes(line), Deadline::never(), stopSignal());
}

} // namespace qv
