#pragma once

#include "core/DeviceSource.h"

namespace qv {

/// One tool of an NDI tracker.
class NDISource final : public DeviceSource {
public:
    /// Whether the tool's port is enabled for a tool that moves, rather than one that rests.
    bool isDynamic() const { return true; }
};

} // namespace qv
