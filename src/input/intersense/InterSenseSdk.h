#pragma once

#include <array>

namespace qv {

/// What InterSenseModule needs of the vendor's library. The records hold only the fields that the module uses, so an
/// implementation translates them to and from the library's own. A call that fails answers false. Main thread only.
class InterSenseSdk {
public:
    /// Calls count a tracker's stations from 1; TrackerData counts them from 0.
    static constexpr int stationCount = 8;

    struct TrackerConfig {
        /// The type that measures only orientation, and reports it as Euler angles.
        static constexpr int eulerType = 2;

        int type = 0;
        int model = 0;
    };

    struct StationConfig {
        static constexpr int stateOn = 1;
        static constexpr int quaternionFormat = 2;

        int state = 0;
        int angleFormat = 0;
        bool reportsButtons = false;
    };

    struct StationState {
        /// A quaternion, or three angles in degrees.
        std::array<float, 4> orientation{};
        std::array<float, 3> position{};
        std::array<int, 8> buttons{};
    };

    using TrackerData = std::array<StationState, stationCount>;

    virtual ~InterSenseSdk() = default;

    /// Opens one tracker and gives its handle; 0 or less on failure.
    virtual int openDevice(int reserved, int port, bool option, bool verbose) = 0;
    virtual bool ISD_CloseTracker(int handle) = 0;
    virtual bool ISD_GetTrackerConfig(int handle, TrackerConfig& config, bool verbose) = 0;
    virtual bool ISD_GetStationConfig(int handle, StationConfig& config, int station, bool verbose) = 0;
    virtual bool ISD_SetStationConfig(int handle, const StationConfig& config, int station, bool verbose) = 0;
    virtual bool ISD_ResetHeading(int handle, int station) = 0;
    virtual bool ISD_GetData(int handle, TrackerData& data) = 0;
};

} // namespace qv
