#pragma once

#include "core/io/StopSignal.h"
#include "input/gps/GPSListener.h"
#include "input/gps/GPSSettings.h"

#include <map>
#include <memory>
#include <vector>

class ACE_Reactor;

namespace qv {

class DGPSIP_Handler;
class DGPSMirror_Acceptor;
class DGPSMirror_Handler;
class GPS_Handler;
class GPSSerialLine;

/// One GPS receiver: hands its lines to listeners, keeps its fix state, and routes corrections to it and to the mirror
/// clients. It works while its owner runs the reactor's event loop, and only that thread may call.
class GPSDriver {
public:
    /// Without a reactor it uses the process-wide one. The signal ends every wait of the driver and its handlers.
    explicit GPSDriver(ACE_Reactor* reactor = nullptr, const StopSignal& stop = StopSignal::none());
    ~GPSDriver();

    /// 0 if the receiver and the RTCM device, if one is named, are open. A correction server or a mirror port that
    /// fails is only logged.
    int open(const GPSSettings& settings);
    int open(const std::string& device, int baudrate, const std::string& dgpsServer, int dgpsPort, int mirrorPort,
             const std::string& rtcmDevice)
    {
        return open({device, baudrate, dgpsServer, dgpsPort, mirrorPort, rtcmDevice});
    }
    void close();

    /// Listeners are not owned. Adding one again replaces its user data.
    void addListener(GPSListener* listener, void* userData = nullptr) { listeners[listener] = userData; }
    void removeListener(GPSListener* listener) { listeners.erase(listener); }

    /// As of the last GGA sentence.
    bool hasFix() const { return fix; }
    double getHdop() const { return hdop; }

    void setDebug(bool on) { debug = on; }
    bool getDebug() const { return debug; }
    ACE_Reactor* getReactor() const { return reactor; }

    // For the handlers.

    void handleLine(const char* line);
    /// Writes to the RTCM device, or else to the receiver, and to every mirror client.
    void send_rtcm(const char* data, std::size_t length);
    void addClient(DGPSMirror_Handler* client);
    void removeClient(DGPSMirror_Handler* client);

    const StopSignal& stopSignal() const { return stop; }
    /// Keeps the reactor from spinning on a descriptor that is always ready and always fails, as after a pulled cable.
    void pauseAfterError() const;

private:
    bool openReceiver(const GPSSettings& settings);
    void openDgpsClient(const GPSSettings& settings);
    void openMirror(const GPSSettings& settings);
    bool openRtcmDevice(const GPSSettings& settings);

    ACE_Reactor* const reactor;
    const StopSignal& stop;
    bool debug = false;
    bool fix = false;
    double hdop = 0;

    std::map<GPSListener*, void*> listeners;
    std::vector<DGPSMirror_Handler*> clients;
    std::unique_ptr<GPS_Handler> receiver;
    std::unique_ptr<DGPSIP_Handler> dgpsClient;
    std::unique_ptr<DGPSMirror_Acceptor> mirror;
    std::unique_ptr<GPSSerialLine> rtcmDevice;
};

} // namespace qv
