#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace qv {

/// What XSensModule needs of the vendor's COM server. An implementation also sets up and releases the COM library.
/// Main thread only.
class XSensServer {
public:
    /// One MT object, released when this is destroyed. The numbers are positions in the COM interface's method table.
    class Tracker {
    public:
        struct Reading {
            static constexpr std::int16_t valid = 1;

            std::int16_t status = 0;
            /// A quaternion w, x, y, z, and perhaps more; good until the next call. Empty when there is no array, or
            /// when it cannot be accessed.
            std::span<const float> values;
        };

        virtual ~Tracker() = default;

        /// 7
        virtual void prepare(int option) = 0;
        /// 10
        virtual void connect(std::int16_t port, int bitRate) = 0;
        /// 14
        virtual Reading read(int option) = 0;
        /// 18
        virtual void startMeasuring() = 0;
        /// 19
        virtual void stopMeasuring() = 0;
    };

    virtual ~XSensServer() = default;

    /// Null on failure, and then `result` is the COM result. The tracker is destroyed before its server.
    virtual std::unique_ptr<Tracker> createTracker(std::uint32_t& result) = 0;
};

} // namespace qv
