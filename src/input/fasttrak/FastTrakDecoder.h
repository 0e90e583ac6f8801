#pragma once

#include <array>
#include <cstdint>

namespace qv {

/// Finds the binary records of a FASTRAK, or the text records of an ISOTRAK, in a byte stream.
class FastTrakDecoder {
public:
    enum class Kind { Fastrak, Isotrak };

    enum class Outcome {
        Nothing,
        Button, ///< an ISOTRAK's status has given `station` and `button`, ahead of the rest of its record
        Pose,   ///< a record has given `station`, `position` and `orientation`
        Junk,   ///< too many bytes have come without a record
    };

    struct Reading {
        /// From 0; the tracker counts from 1.
        int station = 0;
        unsigned short button = 0;
        std::array<float, 3> position{};
        std::array<float, 4> orientation{};
    };

    FastTrakDecoder(Kind kind, int stations) : kind(kind), stations(stations) {}

    Outcome feed(std::uint8_t byte);
    const Reading& reading() const { return latest; }

private:
    enum class Expecting { RecordType, Station, Status, Data };

    static constexpr std::size_t valueCount = 7;
    static constexpr std::size_t fieldWidth = 7;

    Outcome parseHeader(std::uint8_t byte);
    Outcome parseStatus(std::uint8_t byte);
    Outcome parseRecordFT(std::uint8_t byte);
    Outcome parseRecordIT(std::uint8_t byte);
    Outcome restart(Outcome outcome);
    double value(std::size_t index) const;
    void convert();

    Kind kind;
    int stations;
    Expecting expecting = Expecting::RecordType;
    std::array<std::uint8_t, valueCount * fieldWidth> data{};
    std::size_t held = 0;
    int sinceRecord = 0;
    Reading latest;
};

} // namespace qv
