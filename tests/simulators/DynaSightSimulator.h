#pragma once

#include "simulators/RepeatingSimulator.h"

namespace qv::test {

/// Tracks target 0 at 5, 10 and 15 mm.
class DynaSightSimulator final : public RepeatingSerialSimulator {
public:
    DynaSightSimulator() : RepeatingSerialSimulator("DynaSightConfig", {"\x80\x83\x00\x64\x00\xC8\x01\x2C", 8}) {}

    std::string source() const override { return "<DynaSightSource target='0'/>"; }
};

} // namespace qv::test
