#pragma once

#include "core/Node.h"

namespace qv {

/// Drops every event: the raw data server takes no input.
class RDSSink final : public Node {
public:
    explicit RDSSink(int number) : number(number) {}

    int isEventGenerator() override { return 1; }

    const int number;
};

} // namespace qv
