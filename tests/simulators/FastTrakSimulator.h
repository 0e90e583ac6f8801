#pragma once

#include "simulators/CommandedLine.h"
#include "support/Simulator.h"

namespace qv::test {

/// A FASTRAK or an ISOTRAK with two stations. Station 1 is at 0.01 -40.96 2 with the quaternion (w first)
/// 0.5 0.25 -0.25 -1; station 2 differs in that x is 0.02, and an ISOTRAK's has its button pressed.
class FastTrakSimulator final : public Simulator {
public:
    explicit FastTrakSimulator(bool isotrak = false);
    ~FastTrakSimulator() override { worker.stop(); }

    std::string configuration() const override { return configuration(""); }
    std::string configuration(const std::string& moreAttributes) const;
    std::string source() const override { return "<FastTrakSource number='0'/>"; }

    const CommandedLine& line() const { return serial; }

    /// Stations count from 1, as on the wire.
    static std::string fastrakRecord(int station);
    static std::string isotrakRecord(int station, char status);

private:
    void serve();
    void sendRecords();

    const bool isotrak;
    CommandedLine serial;
    bool atCommandStart = true;
    bool streaming = false;
};

} // namespace qv::test
