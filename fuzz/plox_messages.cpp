#include "Fuzz.h"
#include "MessageAssembler.h"

/// In pieces of the size that the first byte gives, the messages are those that the stream holds when read whole.
void qv::fuzz::testOne(Bytes input)
{
    constexpr std::size_t limit = 64;
    ByteReader pieces(input);
    const std::size_t pieceSize = pieces.read<std::uint8_t>() + 1;
    ByteReader whole = pieces;

    plox::MessageAssembler message;
    while (!pieces.rest().empty()) {
        message.feed(pieces.take(std::min({pieceSize, message.missing(), pieces.rest().size()})), limit);
        if (message.missing() > 0)
            continue;
        const Bytes body = whole.take(whole.read<std::uint32_t>());
        require(whole.ok() && std::ranges::equal(message.body(), body.size() <= limit ? body : Bytes()));
        message.reset();
    }
}
