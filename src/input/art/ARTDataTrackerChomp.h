#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

namespace qv {

/// Parses the ASCII output of an ART tracker, one datagram for each frame. Steady flow allocates nothing.
class ARTDataTrackerChomp {
public:
    struct MarkerRecord {
        int id = 0;
        float quality = 0;
        std::array<float, 3> location{};
        /// Whether the last datagram held this record.
        bool valid = false;
    };

    /// What the kinds with six degrees of freedom have in common.
    struct PoseRecord : MarkerRecord {
        /// Column by column.
        std::array<float, 9> rotationMatrix{};
        /// Not on the wire: see ARTDataTrackerModule::convert.
        std::array<float, 4> orientation{};
    };

    struct BodyRecord : PoseRecord {
        std::array<float, 3> eulerAngles{};
    };

    struct FlystickRecord : BodyRecord {
        std::uint32_t buttons = 0;
    };

    struct MeasuretargetRecord : PoseRecord {
        std::uint32_t buttons = 0;
    };

    /// Records by id. One that is not valid stays until its room is needed for a new id.
    template <class Record>
    using Records = std::map<int, Record>;

    /// Where the text deviates from the format, the complete records before that count and the rest is dropped.
    void chomp(std::string_view datagram);

    /// Logs all that is stored, at debug priority.
    void dump() const;

    int getFrameNumber() const { return frameNumber; }
    int getNumberOfBodies() const { return bodies.count; }
    int getNumberOfCalibratedBodies() const { return calibratedBodies; }
    Records<BodyRecord>& getBodyRecords() { return bodies.records; }
    int getNumberOfMarkers() const { return markers.count; }
    Records<MarkerRecord>& getMarkerRecords() { return markers.records; }
    int getNumberOfFlysticks() const { return flysticks.count; }
    Records<FlystickRecord>& getFlystickRecords() { return flysticks.records; }
    int getNumberOfMeasuretargets() const { return measuretargets.count; }
    Records<MeasuretargetRecord>& getMeasuretargetRecords() { return measuretargets.records; }

private:
    template <class Record>
    struct Kind {
        void invalidate();
        bool parse(std::string_view text);
        void store(const Record& record);
        void dump(const char* name) const;

        /// As the last datagram announced it.
        int count = 0;
        Records<Record> records;
    };

    bool parseLine(std::string_view word, std::string_view text);

    int frameNumber = 0;
    int calibratedBodies = 0;
    Kind<BodyRecord> bodies;
    Kind<MarkerRecord> markers;
    Kind<FlystickRecord> flysticks;
    Kind<MeasuretargetRecord> measuretargets;
};

} // namespace qv
