#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

/// Gathers the characters of a stream into lines, in bounded memory.
class LineGatherer {
public:
    static constexpr std::size_t maxLength = 4096;

    /// The terminators are borrowed, and have one or two characters each.
    explicit LineGatherer(std::span<const std::string_view> terminators) : terminators(terminators) {}

    /// The line that this character completes, without its terminator and good until the next call. A line that
    /// exceeds maxLength with its terminator comes out empty, since a piece of it could pass for a reading.
    std::optional<std::string_view> feed(char character);

private:
    std::span<const std::string_view> terminators;
    std::string text;
    bool complete = false;
    bool tooLong = false;
};

} // namespace qv
