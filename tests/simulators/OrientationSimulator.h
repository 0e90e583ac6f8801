/*
 * Repeats one fixed line of three comma-separated numbers over the serial line that its base class
 * runs.
 */
#pragma once

#include "simulators/RepeatingSimulator.h"

namespace qv::test {

class OrientationSimulator final : public RepeatingSerialSimulator {
public:
    OrientationSimulator() : RepeatingSerialSimulator("OrientationConfig", "12.5,-3.0,4.25\r\n") {}

    std::string source() const override { return "<OrientationSource/>"; }
};

} // namespace qv::test
