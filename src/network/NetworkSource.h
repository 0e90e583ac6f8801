#pragma once

#include "core/DeviceSource.h"

namespace qv {

/// Emits the events of one station of a NetworkReceiver.
class NetworkSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;

    /// Where the receiver's thread parses a record, so that a faulty one leaves the reading as it was.
    Event parsed;
};

} // namespace qv
