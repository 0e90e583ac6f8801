#pragma once

#include "input/gps/GeoidModel.h"

#include <cstdint>

namespace qv {

/// One parsed NMEA sentence. A bare result stands for a line with a wrong checksum, of an unknown kind or cut short.
struct GPResult {
    enum Type : std::int32_t { GGA, VTG, HDG, RMZ, Invalid };

    virtual ~GPResult() = default;

    /// This result as a sentence of that kind, or null if it is another.
    template <class Sentence>
    const Sentence* as() const
    {
        return type == Sentence::kind ? static_cast<const Sentence*>(this) : nullptr;
    }

    Type type = Invalid;
};

/// The position fix. Without a fix, the fields from `hdop` to `diffStation` are 0.
struct GPGGA : GPResult {
    static constexpr Type kind = GGA;
    GPGGA() { type = kind; }

    /// Fills the earth-centred position from latitude, longitude and altitude. The geoid height is not added.
    void computeECEF(const GeoidModel& geoid);

    double time = 0;             ///< seconds since midnight, UTC
    double latitude = 0;         ///< degrees, south negative
    double longitude = 0;        ///< degrees, west negative
    std::int32_t fixQuality = 0; ///< 0 without a fix
    std::int32_t satellites = 0;
    double hdop = 0;        ///< horizontal dilution of precision
    double altitude = 0;    ///< metres above mean sea level
    double geoidHeight = 0; ///< metres
    double diffAge = 0;     ///< seconds since the last correction
    std::int32_t diffStation = 0;

    // Earth-centred and earth-fixed, in metres.
    float ecefX = 0;
    float ecefY = 0;
    float ecefZ = 0;
};

/// Course, in degrees, and speed over ground.
struct GPVTG : GPResult {
    static constexpr Type kind = VTG;
    GPVTG() { type = kind; }

    double trueCourse = 0;
    double magneticCourse = 0;
    double speedKnots = 0;
    double speedKmh = 0;
};

/// The compass, in degrees.
struct HCHDG : GPResult {
    static constexpr Type kind = HDG;
    HCHDG() { type = kind; }

    double heading = 0;
    double deviation = 0; ///< east positive
};

/// The altimeter.
struct PGRMZ : GPResult {
    static constexpr Type kind = RMZ;
    PGRMZ() { type = kind; }

    double altitudeFeet = 0;
};

} // namespace qv
