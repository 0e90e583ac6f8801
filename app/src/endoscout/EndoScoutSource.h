#pragma once

#include "core/DeviceSource.h"

namespace qv {

/// Emits the poses of the EndoScout sensor with its number.
class EndoScoutSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

} // namespace qv
