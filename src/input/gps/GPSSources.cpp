#include "input/gps/GPSSources.h"

#include "core/MathUtils.h"
#include "input/gps/GPSDriver.h"
#include "input/gps/GPSModule.h"

#include <cassert>

namespace qv {
namespace {

constexpr double metresPerSecondPerKmh = 1000.0 / 3600;
constexpr double metresPerFoot = 0.3048;

float confidenceOf(double hdop)
{
    return hdop > 0 ? static_cast<float>(1 / hdop) : 0;
}

void setPosition(Event& reading, double x, double y, double z)
{
    const float position[] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    reading.setPosition(position);
}

void setRotationAboutY(Event& reading, double degrees)
{
    const float axisAngle[] = {0, 1, 0, static_cast<float>(degrees * MathUtils::GradToRad)};
    MathUtils::axisAngleToQuaternion(axisAngle, reading.getOrientation().data());
}

} // namespace

void GPSSourceBase::newData(const GPResult* result, const char*, void* userData)
{
    assert(userData != NULL);
    GPSModule& module = *static_cast<GPSModule*>(userData);
    const Receiver receiver{module.driver->hasFix(), confidenceOf(module.driver->getHdop()), module.ecefMode};
    if (!accepts(*result, receiver))
        return;

    HandOver::Update update(module.readings);
    Event& next = update.change(*this);
    next.timeStamp();
    fill(next, *result, receiver);
}

bool GPSSource::accepts(const GPResult& result, const Receiver&) const
{
    const auto* gga = result.as<GPGGA>();
    return gga && gga->fixQuality != 0;
}

void GPSSource::fill(Event& reading, const GPResult& result, const Receiver& receiver) const
{
    const auto& gga = static_cast<const GPGGA&>(result);
    const double latitude = gga.latitude * MathUtils::GradToRad;
    const double longitude = gga.longitude * MathUtils::GradToRad;
    if (receiver.ecefMode)
        setPosition(reading, gga.ecefX, gga.ecefY, gga.ecefZ);
    else
        setPosition(reading, longitude, latitude, 1);
    reading.setConfidence(receiver.confidence);
    reading.setAttribute("lat", latitude);
    reading.setAttribute("lon", longitude);
    reading.setAttribute("alt", gga.altitude);
    reading.setAttribute("numsats", static_cast<short>(gga.satellites));
}

bool GPSDirectionSource::accepts(const GPResult& result, const Receiver& receiver) const
{
    return result.type == GPResult::VTG && receiver.hasFix;
}

void GPSDirectionSource::fill(Event& reading, const GPResult& result, const Receiver& receiver) const
{
    const auto& vtg = static_cast<const GPVTG&>(result);
    setPosition(reading, vtg.speedKmh * metresPerSecondPerKmh, 0, 0);
    setRotationAboutY(reading, vtg.trueCourse);
    reading.setConfidence(receiver.confidence);
}

bool GPSGarminCompass::accepts(const GPResult& result, const Receiver& receiver) const
{
    return result.type == GPResult::HDG && receiver.hasFix;
}

void GPSGarminCompass::fill(Event& reading, const GPResult& result, const Receiver& receiver) const
{
    setRotationAboutY(reading, static_cast<const HCHDG&>(result).heading);
    reading.setConfidence(receiver.confidence);
}

bool GPSGarminAltitude::accepts(const GPResult& result, const Receiver& receiver) const
{
    return result.type == GPResult::RMZ && receiver.hasFix;
}

void GPSGarminAltitude::fill(Event& reading, const GPResult& result, const Receiver& receiver) const
{
    setPosition(reading, 0, static_cast<const PGRMZ&>(result).altitudeFeet * metresPerFoot, 0);
    reading.setConfidence(receiver.confidence);
}

bool GPSInfoSource::accepts(const GPResult& result, const Receiver&) const
{
    return result.type == GPResult::GGA;
}

void GPSInfoSource::fill(Event& reading, const GPResult& result, const Receiver&) const
{
    const auto& gga = static_cast<const GPGGA&>(result);
    setPosition(reading, gga.fixQuality, gga.satellites, gga.hdop);
}

} // namespace qv
