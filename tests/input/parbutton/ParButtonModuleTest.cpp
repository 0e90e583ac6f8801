#include "input/parbutton/ParButtonModule.h"

#include "support/Rig.h"
#include "tool/Format.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Machine {
    int refusal = 0;
    std::map<std::uint16_t, std::uint8_t> lines;
    std::vector<std::string> calls;
};

class StandInPorts final : public PortIo {
public:
    explicit StandInPorts(Machine& machine) : machine(machine) {}

    int requestAccess(std::uint16_t first, unsigned count) override
    {
        machine.calls.push_back(formatText("access %x %u", first, count));
        return machine.refusal;
    }

    std::uint8_t read(std::uint16_t port) override
    {
        machine.calls.push_back(formatText("read %x", port));
        return machine.lines.at(port);
    }

    void write(std::uint16_t port, std::uint8_t value) override
    {
        machine.calls.push_back(formatText("write %x %x", port, value));
    }

private:
    Machine& machine;
};

class ParButton : public testing::Test, public Machine {
protected:
    void load(std::initializer_list<const char*> devices)
    {
        std::string sources;
        for (const char* device : devices)
            sources += formatText("<ParButtonSource dev='%s'/>", device);
        rig.load("", "<Probe>" + sources + "</Probe>");
    }

    Rig rig;
    Module& module =
        rig.replaceModule("ParButtonConfig", std::make_unique<ParButtonModule>(std::make_unique<StandInPorts>(*this)));
};

TEST_F(ParButton, SwitchesThePortToInputAndEmitsChangesOfTheInvertedLines)
{
    load({"0x378"});
    EXPECT_THAT(calls, ElementsAre("access 378 3", "write 378 0", "write 37a 20"));
    EXPECT_TRUE(rig.log.contains("qv:Build ParButtonSource on 0x378\n"));

    const double before = Event().time;
    for (const std::uint8_t reading : {0xFF, 0xFE, 0xFE, 0x00, 0x7F, 0xFF, 0xFF}) {
        lines[0x378] = reading;
        rig.cycle();
    }
    std::vector<int> buttons;
    for (const Event& event : rig.events()) {
        buttons.push_back(event.getButton());
        EXPECT_GE(event.time, before);
    }
    EXPECT_THAT(buttons, ElementsAre(0x01, 0xFF, 0x80, 0x00));
}

TEST_F(ParButton, TellsSourcesApartByTheirTextAndReadsInItsOrderUntilClosed)
{
    lines = {{0x278, 0xFF}, {0x378, 0xFF}};
    load({"888", "0x378", "632", "0x378"});
    EXPECT_EQ(rig.log.count("qv:ParButtonSource on port 0x378 already defined!\n"), 1);

    calls.clear();
    rig.cycle();
    module.close();
    rig.cycle();
    EXPECT_THAT(calls, ElementsAre("read 378", "read 278", "read 378"));
    EXPECT_EQ(rig.probe().countChildren(), 3u);
}

TEST_F(ParButton, LeavesThePortsAloneForAnInvalidAddress)
{
    load({"lpt1", "", "-1", "0xFF", "0xFFFE", "0x10378"});
    rig.cycle();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(rig.probe().countChildren(), 0u);
    EXPECT_TRUE(rig.log.contains("qv:ParButtonModule not an address lpt1\n"));
    EXPECT_EQ(rig.log.count(": not an address from 0x100 to 0xfffd\n"), 4);
}

TEST_F(ParButton, SaysWhyAccessWasRefused)
{
    refusal = EPERM;
    load({"0x100", "0xFFFD"});
    rig.cycle();
    EXPECT_THAT(calls, ElementsAre("access 100 3", "access fffd 3"));
    EXPECT_EQ(rig.probe().countChildren(), 0u);
    EXPECT_TRUE(rig.log.contains("cannot use port 0x100: Operation not permitted (port access needs CAP_SYS_RAWIO)\n"));
}

TEST(ParButtonHardware, PassesOnTheKernelsRefusal)
{
    // The range ends beyond the last port, so no kernel grants it, whatever rights the test has.
    EXPECT_THAT(PortIo::hardware()->requestAccess(0xFFFF, 3), testing::AnyOf(EINVAL, ENOSYS, EPERM));
}

} // namespace
} // namespace qv::test
