#pragma once

#include "simulators/GPSSimulator.h"
#include "support/Rig.h"

namespace qv::test {

inline const std::string withFix = nmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
inline const std::string withoutFix = nmeaSentence("GPGGA,123519,,,,,0,03,,,M,,M,,");

inline std::string attribute(const std::string& name, const std::string& value)
{
    return ' ' + name + "='" + value + "'";
}

inline std::string repeated(const std::string& text, int count)
{
    std::string all;
    while (count-- > 0)
        all += text;
    return all;
}

/// The GPS module on a line whose other end the test plays.
struct GPSRig : Rig {
    void launch(const std::string& attributes = "", const std::string& graph = "<Probe><GPSSource/></Probe>")
    {
        load("<GPSConfig debug='on'" + attribute("dev", receiver.path()) + attributes + "/>", graph);
        start();
    }

    [[nodiscard]] bool waitForLog(std::string_view part, int count = 1)
    {
        return waitUntil([&] { return log.count(part) >= count; });
    }

    [[nodiscard]] bool waitForDriver() { return waitForLog("qv:GPSModule started GPSDriver !\n"); }

    /// Returns once the thread has ended.
    void close() { module("GPSConfig").close(); }

    Pty receiver;
};

} // namespace qv::test
