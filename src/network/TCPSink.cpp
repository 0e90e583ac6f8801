#include "network/TCPSink.h"

#include <cmath>

namespace qv {
namespace {

/// The low 32 bits of the whole milliseconds.
std::uint32_t timeWord(double time)
{
    constexpr double wordRange = 0x1p32;
    return std::isfinite(time) ? static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(time, wordRange))) : 0;
}

void writeFloats(ByteWriter& writer, std::span<const float> values)
{
    for (const float value : values)
        writer.write<float>(value);
}

} // namespace

Bytes TCPMessage::encode(std::int32_t station, std::uint16_t fields, const Event& event, Buffer& buffer)
{
    ByteWriter writer(buffer);
    writer.write<std::int32_t>(station);
    writer.write<std::uint16_t>(fields);
    if (fields & Position)
        writeFloats(writer, std::span(event.getPosition()).first(3));
    if (fields & Orientation)
        writeFloats(writer, std::span(event.getOrientation()).first(4));
    if (fields & Button)
        writer.write<std::uint16_t>(event.getButton());
    if (fields & Time)
        writer.write<std::uint32_t>(timeWord(event.time));
    return writer.written();
}

TCPSink::TCPSink(int station, int position, int orientation, int button, int time)
    : station(station), fields((position ? TCPMessage::Position : 0) | (orientation ? TCPMessage::Orientation : 0) |
                               (button ? TCPMessage::Button : 0) | (time ? TCPMessage::Time : 0))
{}

void TCPSink::onEventGenerated(Event& incoming, Node& generator)
{
    if (canSend(incoming))
        SinkNode::onEventGenerated(incoming, generator);
    else
        updateObservers(incoming);
}

Bytes TCPSink::takeMessage()
{
    // Checked again, since the nodes further on have had this copy.
    return takeChanged() && canSend(event) ? TCPMessage::encode(station, fields, event, buffer) : Bytes();
}

bool TCPSink::canSend(const Event& candidate)
{
    const unsigned needed = (fields & TCPMessage::Position ? Event::Position : 0u) |
                            (fields & TCPMessage::Orientation ? Event::Orientation : 0u) |
                            (fields & TCPMessage::Button ? Event::Button : 0u);
    return canRead(candidate, needed);
}

} // namespace qv
