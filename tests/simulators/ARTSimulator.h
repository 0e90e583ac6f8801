#pragma once

#include "simulators/RepeatingSimulator.h"

namespace qv::test {

/// Sends frames with one record of each kind.
class ARTSimulator final : public RepeatingUdpSimulator {
public:
    static constexpr char frame[] = "fr 21753\r\n"
                                    "ts 39596.024\r\n"
                                    "6dcal 2\r\n"
                                    "6d 1 [0 1.000][326.848 -187.216 109.503 0.0 0.0 90.0][0 1 0 -1 0 0 0 0 1]\r\n"
                                    "6df 1 [3 1.000 65537][4.0 5.0 6.0 90.0 0.0 0.0][1 0 0 0 0 1 0 -1 0]\r\n"
                                    "6dmt 1 [1 1.000 2][7.0 8.0 9.0][0 0 -1 0 1 0 1 0 0]\r\n"
                                    "3d 2 [5 1.000][-1.0 -2.0 -3.0] [19 1.000][1.0 2.0 3.0]\r\n";

    ARTSimulator() : RepeatingUdpSimulator("ARTDataTrackerConfig", frame) {}

    std::string source() const override { return "<ARTDataTrackerSource number='0'/>"; }
};

} // namespace qv::test
