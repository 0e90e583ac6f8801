/*
 * Talks to one screen over TCP: it sends padded commands and reads answers through a block buffer
 * whose fill level tells where in the server's current block the stream stands. readLine stops at
 * the end of a line, which may lie inside a block, so skipRestOfBlock has to follow before the
 * next answer is awaited.
 */
#include "input/pellix/PellixScreen.h"

namespace qv {
namespace {

// Filled up with zero bytes.
constexpr std::uint8_t goBlock[32] = "GO\n\r";
constexpr std::uint8_t pingBlock[16] = "PING\n\r";

bool isWithinLine(std::uint8_t byte)
{
    return byte != '\0' && byte != '\r' && byte != '\n';
}

} // namespace

// Clears what an earlier connection left, or half a line from it would be joined to the first
// answer of the new one.
IoStatus PellixScreen::connect()
{
    decoder.reset();
    block = {};
    blockFill = 0;
    return stream.connect(server, timeout, stop);
}

IoStatus PellixScreen::sendGo()
{
    return stream.send(goBlock, timeout, stop);
}

IoStatus PellixScreen::sendPing()
{
    return stream.send(pingBlock, timeout, stop);
}

IoStatus PellixScreen::readLine(std::vector<PellixPoint>& points)
{
    // The deadline covers the whole line, however many reads it takes.
    const Deadline deadline = timeout;
    do {
        const auto [status, bytes] = readWithinBlock(deadline);
        if (status == IoStatus::Closed) {
            // The end of a stream sets no errno, but PellixModule::receive prints errno with the
            // failure.
            errno = ECONNRESET;
            return IoStatus::Failed;
        }
        if (status != IoStatus::Done || decoder.feed(bytes, points))
            return status;
    } while (!deadline.hasPassed());
    return IoStatus::TimedOut;
}

void PellixScreen::skipRestOfBlock()
{
    bool flowing = true;
    while (flowing && blockFill != 0)
        flowing = readWithinBlock(gap).status == IoStatus::Done;

    // Left in the socket, the tail of a line would pass for the next answer, and so on in every later pass.
    const MutableBytes last = MutableBytes(block).last(1);
    // Reads single bytes so as to take nothing beyond the line's end. The count limits how long an
    // endless line can hold up the pass.
    for (std::size_t count = 0; flowing && isWithinLine(last[0]) && count < LineGatherer::maxLength; ++count)
        flowing = readSome(fd(), last, gap, stop).status == IoStatus::Done;

    block = {};
    blockFill = 0;
}

ReadResult PellixScreen::readWithinBlock(const Deadline& deadline)
{
    const ReadResult result = readSome(fd(), MutableBytes(block).subspan(blockFill), deadline, stop);
    // The modulo keeps the fill between 0 and 31, so the span above is never empty and a read
    // never crosses a block's end. With 20 bytes held, 12 more give 0, and the next read starts a
    // new block.
    blockFill = (blockFill + result.bytes.size()) % blockSize;
    return result;
}

} // namespace qv
