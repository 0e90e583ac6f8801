#pragma once

#include "core/NodePort.h"

namespace qv {

/// The port of a GroupGateNode whose events make that gate the active one.
class Override : public NodePort {};

} // namespace qv
