#pragma once

#include "simulators/CommandSimulator.h"

#include <map>

namespace qv::test {

/// An NDI tracker. Like the real one, it refuses commands that do not suit its mode or the state of a port.
class NDISimulator final : public CommandSimulator {
public:
    /// What a tool reports at first: a quarter turn about y, at -1234, 5678, 123456 hundredths of a millimetre.
    static constexpr char pose[] = "+07071+00000+07071+00000-001234+005678+123456+00123000000310000001A";

    /// The tools get the handles 0A, 0B and so on.
    explicit NDISimulator(const std::vector<std::string>& toolIDs = {"PROBE"});
    ~NDISimulator() override { worker.stop(); }

    std::string configuration() const override { return "<NDIConfig device='" + line().path() + "'/>"; }
    std::string source() const override { return "<AuroraSource toolID='PROBE'/>"; }

    /// The reply with its CRC and line end.
    static std::string framed(std::string_view reply);

    void plugIn(const std::string& toolID);
    void pullOut(const std::string& handle);
    /// What follows the handle in the tool's record.
    void setRecord(const std::string& handle, std::string record);
    void setSystemStatus(unsigned bits);

    /// The tool definition that was uploaded for a wireless tool, whose identifier is then "WIRELESS".
    std::string uploaded() const;

private:
    struct Port {
        enum { Occupied, Initialised, Enabled, Abandoned } state = Occupied;
        std::string toolID;
        std::string record = pose;
    };

    std::string answer(const std::string& command) override;
    std::string replyInSetup(const std::string& word, const std::string& parameters);
    std::string replyForPort(const std::string& word, const std::string& handle, const std::string& rest);
    std::string listPorts(int state) const;
    std::string listTransforms();
    std::string addPort(const std::string& toolID);

    std::map<std::string, Port> ports;
    int nextHandle = 0x0A;
    bool tracking = false;
    unsigned systemStatus = 0;
    /// Reported in one reply only.
    unsigned toolChanges = 0;
    std::string definition;
};

} // namespace qv::test
