#pragma once

#include "Image.h"
#include "support/Channel.h"
#include "support/Events.h"

#include <sys/socket.h>

#include <cstring>

// What the tests of the scanner's modules share.

namespace qv::test {

inline std::vector<std::int16_t> pixelsOf(const Event& event, std::string_view name)
{
    const Image image = valueOf<Image>(event, name);
    std::vector<std::int16_t> pixels(image.pixels().size() / sizeof(std::int16_t));
    std::memcpy(pixels.data(), image.data, pixels.size() * sizeof(std::int16_t));
    return pixels;
}

/// Ends the connection so that the other side gets an error.
inline void resetConnection(Channel& channel)
{
    const linger atOnce{1, 0};
    setsockopt(channel.fd(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    channel.close();
}

} // namespace qv::test
