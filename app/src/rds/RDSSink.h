#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Drops every event: the raw data server takes no input.
class RDSSink final : public ProcessingNode {
public:
    explicit RDSSink(int number) : number(number) {}

    const int number;
};

} // namespace qv
