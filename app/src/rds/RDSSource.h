#pragma once

#include "core/DeviceSource.h"
#include "core/HandOver.h"
#include "rds/KSpace.h"

namespace qv {

/// Emits each scan as one event for each receiver channel.
class RDSSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;

    /// The whole scan is one reading, so that its channels reach the graph together.
    void store(HandOver::Update& update, const KSpace::Scan& scan);

private:
    void emit() override;
};

} // namespace qv
