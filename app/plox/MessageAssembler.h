#pragma once

#include "core/io/Bytes.h"

#include <vector>

namespace plox {

/// Puts one message together from the pieces in which its length and its body arrive.
class MessageAssembler {
public:
    using Length = std::uint32_t;

    /// How many bytes certainly still belong to the message; 0 once it is whole.
    std::size_t missing() const;

    /// Takes at most `missing()` bytes. A body longer than the limit is counted but not kept.
    void feed(qv::Bytes piece, std::size_t limit);

    /// The whole message's body, or nothing if it was longer than the limit.
    qv::Bytes body() const { return kept; }

    /// Gets ready for the next message.
    void reset();

private:
    std::size_t received = 0;
    Length length = 0;
    std::vector<std::uint8_t> kept;
};

} // namespace plox
