/*
 * Checks how the button module turns the modem lines of serial ports into button masks. The
 * fixture hands its own request() to the module in place of the system call, so a test sets the
 * inputs by writing to a table and sees the module's outputs in the same table. load() builds the
 * graph, and cycle() polls once and returns the masks of that cycle alone. The last test uses a
 * pseudoterminal and the module's ordinary requests instead.
 */
#include "serbutton/SerButtonModule.h"

#include "core/OSUtils.h"
#include "support/Files.h"
#include "support/Pty.h"
#include "support/Rig.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ioctl.h>

namespace qv::test {
namespace {

using namespace testing;

// The two output lines that the module must keep switched on to feed the switches.
constexpr int supply = TIOCM_DTR | TIOCM_RTS;

std::string source(const std::string& path)
{
    return "<SerButtonSource serial_port='" + path + "'/>";
}

/// Plain files stand in for the devices, and a table for their modem lines.
class SerButtonModuleTest : public Test {
protected:
    void load(const std::string& sources)
    {
        // The replacement has to be in place before the graph is loaded, because loading already
        // opens the ports and sets their lines.
        rig.replaceModule("SerButtonConfig",
                          std::make_unique<SerButtonModule>(std::bind_front(&SerButtonModuleTest::request, this)));
        rig.load("", "<Probe>" + sources + "</Probe>");
    }

    int request(int fd, unsigned long code, int* word)
    {
        lastDescriptor = fd;
        // The module passes only a descriptor. The link in /proc leads back to the file, whose
        // name is the key in the table.
        int& held = lines[std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename()];
        if (code == TIOCMSET)
            held = *word;
        else
            *word = readable ? held : ~0;
        return code == TIOCMSET || (code == TIOCMGET && readable) ? 0 : -1;
    }

    /// The masks that one cycle passes on.
    std::vector<int> cycle()
    {
        rig.events().clear();
        rig.cycle();
        std::vector<int> masks;
        for (const Event& event : rig.events())
            masks.push_back(event.getButton());
        return masks;
    }

    const std::string a = writeFile("a", "");
    const std::string b = writeFile("b", "");
    std::map<std::string, int> lines;
    bool readable = true;
    int lastDescriptor = -1;
    OutputCapture output;
    Rig rig;
};

TEST_F(SerButtonModuleTest, SuppliesTheSwitchesAndReportsEachChangeOnce)
{
    // A line that is neither a switch nor part of the supply: it must survive the setting of the
    // supply and cause no event.
    lines["a"] = TIOCM_RI;
    load(source(a));
    EXPECT_EQ(lines["a"], TIOCM_RI | supply);
    EXPECT_EQ(output.text(), "qv:Build SerButtonSource on " + std::to_string(lastDescriptor) + '\n');
    EXPECT_THAT(cycle(), IsEmpty());

    // Each mask differs from the one before, so each gives one event, also the 0 when all switches
    // are released. With all bits set the mask is still 7, since only three lines count.
    for (const auto& [active, mask] : {std::pair{TIOCM_CTS, 1}, {TIOCM_DSR, 2}, {TIOCM_CD, 4}, {0, 0}, {~0, 7}}) {
        lines["a"] = active | supply;
        const double before = OSUtils::currentTime();
        ASSERT_THAT(cycle(), ElementsAre(mask));
        EXPECT_GE(rig.events()[0].time, before);
        EXPECT_THAT(cycle(), IsEmpty());
    }

    rig.module("SerButtonConfig").close();
    // fcntl fails on a closed descriptor, which proves that the module has let go of the port. The
    // supply stays on even so.
    EXPECT_EQ(fcntl(lastDescriptor, F_GETFD), -1);
    EXPECT_EQ(lines["a"] & supply, supply);
}

TEST_F(SerButtonModuleTest, LinesThatCannotBeReadCountAsUnchanged)
{
    readable = false;
    load(source(a));
    // Without a readable state the supply lines are set on their own.
    EXPECT_EQ(lines["a"], supply);
    EXPECT_THAT(cycle(), IsEmpty());

    readable = true;
    lines["a"] = TIOCM_DSR;
    EXPECT_THAT(cycle(), ElementsAre(2));
    readable = false;
    EXPECT_THAT(cycle(), IsEmpty());
}

TEST_F(SerButtonModuleTest, PollsEachPortOnceInTheOrderOfThePaths)
{
    lines = {{"a", TIOCM_CTS}, {"b", TIOCM_CD}};
    load(source(b) + source(a) + source(b) + source("/absent"));
    // Port a is polled first, although b comes first in the graph: 1 is the CTS line of a, 4 the
    // CD line of b.
    EXPECT_THAT(cycle(), ElementsAre(1, 4));
    // The second b is refused, while the port that cannot be opened still gets its node, with
    // descriptor -1.
    EXPECT_EQ(rig.probe().countChildren(), 3u);
    EXPECT_THAT(output.text(), EndsWith("qv:SerButtonSource on port " + b + " already defined!\n" +
                                        " ERROR: open serial port /absent for footswitch failed\n"
                                        "qv:Build SerButtonSource on -1\n"));
}

TEST(SerButtonModule, PortWithoutModemLinesStaysQuiet)
{
    const Pty port;
    Rig rig("<SerButtonConfig/>", "<Probe>" + source(port.path()) + "</Probe>");
    rig.cycle();
    EXPECT_EQ(rig.probe().countChildren(), 1u);
    EXPECT_THAT(rig.events(), IsEmpty());
}

} // namespace
} // namespace qv::test
