/*
 * Polls the tracker on a worker thread and passes its readings to the sources. init connects,
 * createNode registers sources by tool identifier, and start enables the ports, enters tracking
 * mode and only then launches the worker. When the set of tools changes, the worker leaves
 * tracking mode, sets the ports up anew and goes on. A record finds its source through two maps,
 * from handle to tool identifier and from there to the source. An error that ends the worker
 * crosses to the main thread in a string guarded by an atomic flag, and pushEvent throws it.
 */
#include "ndi/NDIModule.h"

#include "core/OSUtils.h"
#include "ndi/NDIErrors.h"
#include "tool/Format.h"

#include <fstream>
#include <set>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr long mv_DefaultBaudRate = 9600;
constexpr int mv_DefaultDataBits = 8;
constexpr char mv_cDefaultParity = 'N';
constexpr int mv_DefaultStopBits = 1;
constexpr bool mv_bDefaultHardwareHandshake = false;
constexpr int mv_MaxTimeouts = 3;

constexpr auto requestPause = 1ms;
/// For each reply of the orderly stop, so that a silent device does not hold up the end of the program.
constexpr auto closingTimeout = 1s;

constexpr char m_strScope[] = "NDIModule";
constexpr char m_strConflictingNodesFound[] =
    "Multiple nodes with the same identifier, '%1', were found connected to the tracker.";
constexpr char m_strInitializationFailure[] = "Failed to intialized communication interface.";
constexpr char m_strStartTrackingFailure[] = "Start tracking failed.";
constexpr char m_strStopTrackingFailure[] = "Stop tracking failed.";
constexpr char m_strTrackingFailure[] = "Failure during tracking.";

void writeRecord(Event& event, const TransformData& record, bool interference)
{
    if (!record.transformValid) {
        // Position, orientation and time stamp are left untouched; only the confidence tells that
        // there is no valid transform.
        event.setConfidence(0);
        return;
    }
    const auto [q0, qx, qy, qz] = record.rotation;
    // The record has the scalar part first, while the event is given it last.
    const float orientation[] = {qx, qy, qz, q0};
    const bool doubtful = interference || record.portStatusBit6 || record.portStatusBit7 || record.portStatusBit9;
    event.setPosition(record.translation);
    event.setOrientation(orientation);
    // A doubtful transform is still written, but with confidence 0.
    event.setConfidence(doubtful ? 0 : 1);
    event.timeStamp();
}

} // namespace

NDIModule::~NDIModule()
{
    try {
        shutDown();
    } catch (const std::string&) {
        // Whoever wants to know calls `close` first.
    }
}

void NDIModule::init(StringTable& attributes, ConfigNode* localTree)
{
    try {
        commands = std::make_unique<NDICommands>(attributes.get("device"), mv_DefaultBaudRate, mv_DefaultDataBits,
                                                 mv_cDefaultParity, mv_DefaultStopBits, mv_bDefaultHardwareHandshake);
        commands->setStopSignal(stopSignal());
        commands->setUseCRC(true);
        commands->setCheckCRC(true);
        commands->initialize();
        commands->checkProcessorStatus();
        version = commands->getFirmwareVersion();
    } catch (std::string& error) {
        // The caught object itself is extended, so the bare throw below passes on the longer text.
        error += m_strInitializationFailure;
        printText(" error: " + error + '\n');
        throw;
    }
    Module::init(attributes, localTree);
}

Node* NDIModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name == "PolarisSource")
        return createPolarisSource(attributes);
    if (name != "AuroraSource")
        return nullptr;
    isPolaris = false;
    return addSource(name, attributes.get("toolID"));
}

Node* NDIModule::createPolarisSource(StringTable& attributes)
{
    const std::string& toolID = attributes.get("toolID");
    if (attributes.get("type") == "wireless") {
        // The definition is uploaded at once, so the device must already be connected.
        if (!isInitialized()) {
            print("The wireless PolarisSource for %s needs an NDIConfig element\n", toolID.c_str());
            return nullptr;
        }
        uploadToolDefinition(attributes.get("sROMFile"));
    }
    isPolaris = true;
    NDICommands::setMultipliers(NDICommands::polarisMultipliers.rotation, NDICommands::polarisMultipliers.translation);
    return addSource("PolarisSource", toolID);
}

Node* NDIModule::addSource(const std::string& element, const std::string& toolID)
{
    // The map and the caller keep the bare pointer. It stays valid while the vector grows, because
    // each source has its own allocation.
    NDISource* source = ownedSources.emplace_back(std::make_unique<NDISource>()).get();
    sourcesByToolID[toolID] = source;
    print("\rBuilt %s for %s\n", element.c_str(), toolID.c_str());
    return source;
}

void NDIModule::uploadToolDefinition(const std::string& path)
{
    print("Using SROM file: %s\n", path.c_str());
    NDICommands::SROMImage image{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(image.data()), image.size());
    // A file shorter than the image sets the eof and fail bits but not the bad bit, so it is
    // accepted and the rest of the image stays zero.
    if (!file.is_open() || file.bad())
        throw std::string("SROM file not found");
    commands->sendSROMData(commands->getWirelessPortHandle(), image);
}

void NDIModule::start()
{
    if (!isInitialized())
        return;
    setupPorts();
    print("\rNDIModule Start Tracking\n ready to enter tracking mode\n");
    try {
        startTracking();
    } catch (const std::string& error) {
        throw error + m_strStartTrackingFailure;
    }

    // Only now that all are known, so that they are passed on in the order of their identifiers.
    for (const auto& [toolID, source] : sourcesByToolID)
        readings.add(*source);
    // Comes last, because from here on the worker uses the device and the maps.
    ThreadModule::start();
}

void NDIModule::pushEvent()
{
    DeviceModule::pushEvent();
    if (failed)
        throw failure;
}

void NDIModule::close()
{
    try {
        shutDown();
    } catch (const std::string& error) {
        throw error + m_strStopTrackingFailure;
    }
}

void NDIModule::setupPorts()
{
    print("\rNDIModule Initialize Ports\n");
    NDICommands::Handles handles;
    commands->getOccupiedPortHandles(handles);

    std::set<std::string> enabled;
    for (const std::string& handle : handles) {
        commands->initializePort(handle);
        const std::string toolID = commands->getToolID(handle);
        // Has to precede sourceAt, which finds the tool through this entry.
        toolIDsByHandle[handle] = toolID;
        print("\rThe ToolID is: %s for %s\n", toolID.c_str(), handle.c_str());

        const NDISource* source = sourceAt(handle);
        // A tool without a source is left disabled, and the remaining ports are still set up.
        if (!source) {
            print("\rNode nameID: %s was NOT found\n", toolID.c_str());
            continue;
        }
        commands->enablePort(handle, source->isDynamic());
        if (!isPolaris)
            commands->turnOnGPIO(handle);
        // insert reports false for an identifier already present, so if ports 0A and 0B hold tools
        // with the same one, the second ends here. Tools without a source do not get this far and
        // may share one.
        if (!enabled.insert(toolID).second)
            throw m_strScope + NDIErrors::fill(m_strConflictingNodesFound, {toolID});
    }
}

void NDIModule::startTracking()
{
    try {
        commands->enterTrackingMode();
    } catch (const NDICommands::Interrupted&) {
        // The command may be on its way, and then `close` has to undo it.
        tracking = true;
        throw;
    }
    tracking = true;
}

void NDIModule::stop_tracking()
{
    // After a successful stop a further call does nothing, so the destructor may follow close.
    if (!tracking)
        return;
    commands->exitTrackingMode(false);
    // Cleared before the ports are freed: if freeing one fails, tracking mode has still ended and
    // must not be ended again.
    tracking = false;

    NDICommands::Handles handles;
    commands->getFreeablePortHandles(handles);
    for (const std::string& handle : handles)
        commands->freeToolPort(handle);
}

void NDIModule::shutDown()
{
    // The worker uses the device until it has ended, so it must be stopped before anything is sent
    // from here.
    stopThread();
    if (!commands)
        return;
    commands->setCommandTimeout(closingTimeout);
    stop_tracking();
}

void NDIModule::run()
{
    const double startTime = OSUtils::currentTime();
    print(" ready to go \n");

    double cycles = 1;
    for (; pause(requestPause); ++cycles)
        if (!trackOnce())
            return;
    // With a clock in milliseconds, 500 cycles in 10000 make 50 per second.
    print("\rNDIModule Framerate %g\n", cycles * 1000 / (OSUtils::currentTime() - startTime));
}

/// False if an error has ended tracking for good.
bool NDIModule::trackOnce()
{
    try {
        // Tracking is off here when the last pass failed to set the ports up.
        if (!tracking || trackNodes()) {
            setupPorts();
            startTracking();
        }
        // Reached only by a pass without an exception, so timeouts add up until one succeeds.
        timeoutsInARow = 0;
    } catch (const std::string& error) {
        return survives(error);
    } catch (const NDICommands::Interrupted&) {
        // The caller's next pause sees the stop request too.
    }
    return true;
}

/// True if the set of tools has changed, and tracking has been stopped for that.
bool NDIModule::trackNodes()
{
    records.clear();
    NDICommands::Status status{};
    commands->trackNodes(records, status);
    // Only under these two statuses are the records used; any other leads to a restart of
    // tracking.
    if (status == NDICommands::NORMAL_EXECUTION || status == NDICommands::INTERFERENCE) {
        storeRecords(status == NDICommands::INTERFERENCE);
        return false;
    }

    try {
        stop_tracking();
    } catch (const std::string&) {
        // A port that stays allocated does not keep the others from working.
    }
    return true;
}

void NDIModule::storeRecords(bool interference)
{
    HandOver::Update update(readings);
    for (const TransformData& record : records)
        if (NDISource* source = sourceAt(record.handle))
            writeRecord(update.change(*source), record, interference);
}

// Null both for a handle that setupPorts has not entered and for a tool without a source.
NDISource* NDIModule::sourceAt(const std::string& handle) const
{
    const auto tool = toolIDsByHandle.find(handle);
    if (tool == toolIDsByHandle.end())
        return nullptr;
    const auto source = sourcesByToolID.find(tool->second);
    return source == sourcesByToolID.end() ? nullptr : source->second;
}

/// Whether tracking goes on after this error. If not, the error is printed and left for the main thread.
bool NDIModule::survives(const std::string& error)
{
    const bool timedOut = error == NDIErrors::m_strTimeout;
    // Only a timeout raises the counter. With a limit of 3, the third without a good pass in
    // between still returns true, and the fourth ends tracking.
    if (timedOut ? ++timeoutsInARow <= mv_MaxTimeouts : NDIErrors::isTransient(error))
        return true;

    failure = error + m_strTrackingFailure;
    printText(failure + (timedOut ? formatText(" time out %d\n", timeoutsInARow) : " unknown reason\n"));
    // Set last, since the main thread reads the text as soon as it sees this flag.
    failed = true;
    return false;
}

} // namespace qv
