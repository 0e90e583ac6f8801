#pragma once

#include "core/Module.h"

namespace qv {

/// Applies "LogConfig" to the ACE logger, for the rest of the process.
class LogModule : public Module {
public:
    void init(StringTable& attributes, ConfigNode* localTree) override;
};

} // namespace qv
