#include "input/gps/GPSDriver.h"

#include "core/io/StreamIo.h"
#include "input/gps/DGPSIP_Handler.h"
#include "input/gps/DGPSMirror_Acceptor.h"
#include "input/gps/GPS_Handler.h"
#include "input/gps/NMEAParser.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr std::chrono::milliseconds errorPause{20};

} // namespace

GPSDriver::GPSDriver(ACE_Reactor* reactor, const StopSignal& stop)
    : reactor(reactor ? reactor : ACE_Reactor::instance()), stop(stop)
{}

GPSDriver::~GPSDriver()
{
    close();
}

int GPSDriver::open(const GPSSettings& settings)
{
    if (debug)
        logInfo("qv:GPSDriver open\n");

    const bool receiverReady = openReceiver(settings);
    if (receiverReady && !settings.dgpsServer.empty())
        openDgpsClient(settings);
    if (dgpsClient && settings.mirrorPort != GPSSettings::noMirror)
        openMirror(settings);
    const bool rtcmReady = settings.rtcmDevice.empty() || openRtcmDevice(settings);
    return receiverReady && rtcmReady ? 0 : -1;
}

bool GPSDriver::openReceiver(const GPSSettings& settings)
{
    receiver = std::make_unique<GPS_Handler>(*this);
    if (!receiver->open(settings.device, settings.baudrate)) {
        receiver.reset();
        logError("qv:GPSDriver could not open serial port %s\n", settings.device.c_str());
    } else if (debug) {
        logInfo("qv:GPSDriver opened serial port %s\n", settings.device.c_str());
    }
    return receiver != nullptr;
}

void GPSDriver::openDgpsClient(const GPSSettings& settings)
{
    dgpsClient = std::make_unique<DGPSIP_Handler>(*this, settings.dgpsAddress);
    if (!dgpsClient->open(Deadline::never())) {
        dgpsClient.reset();
        if (!stop.isRaised())
            logError("qv:GPSDriver could not open connection to DGPS server %s port %d\n", settings.dgpsServer.c_str(),
                     settings.dgpsPort);
    } else if (debug) {
        logInfo("qv:GPSDriver opened connection to %s\n", settings.dgpsServer.c_str());
    }
}

void GPSDriver::openMirror(const GPSSettings& settings)
{
    mirror = std::make_unique<DGPSMirror_Acceptor>(*this);
    if (!settings.mirrorAddress || !mirror->listen(*settings.mirrorAddress)) {
        mirror.reset();
        logError("qv:GPSDriver could not open DGPS mirror server on port %d\n", settings.mirrorPort);
    } else if (debug) {
        logInfo("qv:GPSDriver opened mirror listener.\n");
    }
}

bool GPSDriver::openRtcmDevice(const GPSSettings& settings)
{
    rtcmDevice = std::make_unique<GPSSerialLine>();
    if (!rtcmDevice->open(settings.rtcmDevice, settings.baudrate)) {
        rtcmDevice.reset();
        logError("qv:GPSDriver could not open serial port %s.\n", settings.rtcmDevice.c_str());
    } else if (debug) {
        logInfo("qv:GPSDriver opened serial port %s\n", settings.rtcmDevice.c_str());
    }
    return rtcmDevice != nullptr;
}

void GPSDriver::close()
{
    dgpsClient.reset();
    receiver.reset();
    mirror.reset();
    rtcmDevice.reset();
    while (!clients.empty())
        clients.back()->close();
}

void GPSDriver::handleLine(const char* line)
{
    const std::unique_ptr<GPResult> result = parseSentence(line);
    if (const auto* gga = result->as<GPGGA>()) {
        fix = gga->fixQuality > 0;
        hdop = gga->hdop;
    }
    for (const auto& [listener, userData] : listeners)
        listener->newData(result.get(), line, userData);
}

void GPSDriver::send_rtcm(const char* data, std::size_t length)
{
    const Bytes corrections = asBytes({data, length});
    if (rtcmDevice) {
        logDebug("GPSDriver::send_rtcm send to device\n");
        writeAll(rtcmDevice->fd(), corrections, Deadline::never(), stop);
    } else if (receiver) {
        logDebug("GPSDriver::send_rtcm send to receiver\n");
        writeAll(receiver->get_handle(), corrections, Deadline::never(), stop);
    }

    // Over a copy, because closing a client takes it off the list.
    for (DGPSMirror_Handler* client : std::vector(clients)) {
        logDebug("GPSDriver::send_rtcm send to peer\n");
        if (!client->send(corrections))
            client->close();
    }
}

void GPSDriver::addClient(DGPSMirror_Handler* client)
{
    if (std::ranges::find(clients, client) == clients.end())
        clients.push_back(client);
}

void GPSDriver::removeClient(DGPSMirror_Handler* client)
{
    std::erase(clients, client);
}

void GPSDriver::pauseAfterError() const
{
    stop.pause(errorPause);
}

} // namespace qv
