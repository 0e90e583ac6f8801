#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// Reads the text records of one connection. They have no delimiter, only a fixed length, which changes once.
class EndoScoutDecoder {
public:
    struct Pose {
        std::array<float, 3> position;
        std::array<float, 4> orientation;
    };

    std::size_t nextRecordLength() const { return longRecords ? longLength : shortLength; }

    /// The pose, if it is a data record.
    std::optional<Pose> decode(std::string_view record);

private:
    static constexpr std::size_t shortLength = 16;
    static constexpr std::size_t longLength = 89;

    bool longRecords = false;
};

} // namespace qv
