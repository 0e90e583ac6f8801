#pragma once

#include "core/DeviceSource.h"

namespace qv {

/// The body of a Tessaly tracker that has this source's number.
class TessalySource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

} // namespace qv
