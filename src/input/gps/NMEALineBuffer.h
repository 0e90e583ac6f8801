#pragma once

#include "core/io/Bytes.h"

#include <array>

namespace qv {

/// Finds the lines in a receiver's bytes: each runs from a '$' to the next line feed, and what lies between lines is
/// dropped. Read into `room`, call `add`, then call `nextLine` until it answers null.
class NMEALineBuffer {
public:
    static constexpr std::size_t capacity = 8192;

    /// Never empty once `nextLine` has answered null.
    MutableBytes room() { return MutableBytes(buffer).subspan(end); }
    void add(std::size_t count) { end += count; }

    /// The line, terminated in place of its line feed and good until the next call; null if none is complete.
    char* nextLine();

private:
    /// The place of the next such byte, or the end.
    std::size_t find(char wanted, std::size_t from) const;
    void makeRoom();

    std::array<std::uint8_t, capacity> buffer{};
    std::size_t begin = 0;
    std::size_t end = 0;
};

} // namespace qv
