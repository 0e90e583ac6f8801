/*
 * Collects a message whose pieces may split it anywhere, the length first and then the body.
 */
#include "MessageAssembler.h"

namespace plox {

std::size_t MessageAssembler::missing() const
{
    // Before the prefix is whole only its rest is asked for, so no piece holds both length and
    // body bytes. With 4 received and a length of 10, this gives 4 + 10 - 4 = 10.
    return sizeof(Length) + (received < sizeof(Length) ? 0 : length) - received;
}

void MessageAssembler::feed(qv::Bytes piece, std::size_t limit)
{
    if (received < sizeof(Length)) {
        for (const std::uint8_t byte : piece)
            length = length << 8 | byte;
    } else if (length <= limit) {
        kept.insert(kept.end(), piece.begin(), piece.end());
    } else {
        kept.clear();
    }
    received += piece.size();
}

void MessageAssembler::reset()
{
    received = 0;
    length = 0;
    kept.clear();
}

} // namespace plox
