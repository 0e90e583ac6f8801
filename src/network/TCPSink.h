#pragma once

#include "core/io/Bytes.h"
#include "network/SinkNode.h"

namespace qv {

/// One message of the TCP event stream, as docs/formats.md describes it.
struct TCPMessage {
    /// The bits of the flags word, in the order of the fields.
    enum Field : std::uint16_t { Position = 1, Orientation = 2, Button = 4, Time = 8 };

    using Buffer = std::array<std::uint8_t, 40>;

    /// The event's attributes must be usable for the fields.
    static Bytes encode(std::int32_t station, std::uint16_t fields, const Event& event, Buffer& buffer);
};

/// One station of the TCP event stream. An event whose fields cannot be read is passed on but not sent.
class TCPSink final : public SinkNode {
public:
    /// Each flag that is not 0 includes its field in the messages.
    TCPSink(int station, int position, int orientation, int button, int time);

    void onEventGenerated(Event& incoming, Node& generator) override;

    /// The message for an event that is yet to be sent, or nothing. Good until the next call.
    Bytes takeMessage();

private:
    bool canSend(const Event& candidate);

    const int station;
    const std::uint16_t fields;
    TCPMessage::Buffer buffer{};
};

} // namespace qv
