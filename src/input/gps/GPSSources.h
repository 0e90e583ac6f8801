#pragma once

#include "core/DeviceSource.h"
#include "input/gps/GPSListener.h"

namespace qv {

class GPSModule;

/// What the five GPS sources share: each turns one kind of sentence into readings, on its module's thread.
class GPSSourceBase : public DeviceSource, public GPSListener {
public:
    /// The user data must be the GPSModule.
    void newData(const GPResult* result, const char* line, void* userData) final;

protected:
    /// What a reading depends on besides its sentence.
    struct Receiver {
        bool hasFix;
        /// 1 / HDOP of the last GGA sentence, this one included; 0 if it had none.
        float confidence;
        bool ecefMode;
    };

private:
    virtual bool accepts(const GPResult& result, const Receiver& receiver) const = 0;
    /// Only for a result that was accepted.
    virtual void fill(Event& reading, const GPResult& result, const Receiver& receiver) const = 0;
};

/// The position: longitude and latitude in radians and a 1, or earth-centred coordinates in metres.
class GPSSource final : public GPSSourceBase {
    bool accepts(const GPResult& result, const Receiver& receiver) const override;
    void fill(Event& reading, const GPResult& result, const Receiver& receiver) const override;
};

/// The speed in metres a second as x, and the course as a rotation about y.
class GPSDirectionSource final : public GPSSourceBase {
    bool accepts(const GPResult& result, const Receiver& receiver) const override;
    void fill(Event& reading, const GPResult& result, const Receiver& receiver) const override;
};

/// The compass heading as a rotation about y.
class GPSGarminCompass final : public GPSSourceBase {
    bool accepts(const GPResult& result, const Receiver& receiver) const override;
    void fill(Event& reading, const GPResult& result, const Receiver& receiver) const override;
};

/// The altimeter's height in metres as y.
class GPSGarminAltitude final : public GPSSourceBase {
    bool accepts(const GPResult& result, const Receiver& receiver) const override;
    void fill(Event& reading, const GPResult& result, const Receiver& receiver) const override;
};

/// Fix quality, number of satellites and HDOP as the position, with or without a fix.
class GPSInfoSource final : public GPSSourceBase {
    bool accepts(const GPResult& result, const Receiver& receiver) const override;
    void fill(Event& reading, const GPResult& result, const Receiver& receiver) const override;
};

} // namespace qv
