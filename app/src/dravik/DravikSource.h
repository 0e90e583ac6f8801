#pragma once

#include "core/HandOver.h"
#include "dravik/DravikConnection.h"

namespace qv {

/// Emits the poses of the body with its number, or the image slices, from a connection of its own.
class DravikSource final : public DeviceSource {
public:
    static constexpr char trackingService[] = "tracking";
    static constexpr char imageService[] = "image";

    /// The attribute "service" must be one of the two.
    DravikSource(int number, const StringTable& attributes);

    /// Takes what has arrived on the connection, and stores the reading if that completes one. Worker thread.
    void receive(HandOver& readings);

    /// The worker thread's, while that runs.
    DravikConnection connection;

private:
    void receivePose(HandOver& readings);
    void receiveSlice(HandOver& readings);
    int body() const;

    const bool tracks;
    std::vector<std::uint8_t> buffer;
};

} // namespace qv
