#include "simulators/GPSSimulator.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Loopback.h"
#include "system/ConsoleProgram.h"

namespace qv::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view positionLabel = "position (vector<float>): ";

/// A copy of the example in which a text, naming a port or a device, is replaced by the test's own.
std::string example(const std::string& name, const std::string& original = "", const std::string& replacement = "")
{
    std::string text = readFile(QV_SOURCE_DIR "/examples/" + name);
    EXPECT_THAT(text, HasSubstr("<!DOCTYPE")) << "would not be validated";
    return writeFile(name, text.replace(text.rfind(original), original.size(), replacement));
}

/// The last whole position on the screen; empty without one.
std::vector<float> lastPosition(const ConsoleProgram& console)
{
    const std::size_t label = console.screen.rfind(positionLabel);
    std::vector<float> position;
    if (label == std::string::npos || !valueText::parse(console.screen.substr(label + positionLabel.size()), position))
        position.clear();
    return position;
}

void expectShown(ConsoleProgram& console, const std::vector<float>& position, float tolerance)
{
    const auto isShown = [&] { return testing::Value(lastPosition(console), isNear(position, tolerance)); };
    EXPECT_TRUE(console.waitWhileReading(isShown)) << testing::PrintToString(lastPosition(console));
}

void expectCleanEnd(ConsoleProgram& console)
{
    EXPECT_EQ(console.quit(), 0);
    EXPECT_THAT(console.program.errors(), Not(testing::ContainsRegex("Could not|Error|Undefined")));
}

TEST(Examples, Console)
{
    ConsoleProgram console(example("console.xml"));
    expectShown(console, {0, 0, 1}, 0.026f);
    expectCleanEnd(console);
}

TEST(Examples, WhatIsRecordedIsReplayed)
{
    ConsoleProgram recorder(example("record.xml"));
    expectShown(recorder, {0, 0, 1}, 0.026f);
    expectCleanEnd(recorder);

    ConsoleProgram player(example("replay.xml"));
    expectShown(player, {0, 0, 1}, 0.026f);
    const std::string_view label = "timestamp: ";
    const std::size_t stamp = player.screen.rfind(label, player.screen.rfind(positionLabel)) + label.size();
    const std::string time = player.screen.substr(stamp, player.screen.find('\033', stamp) - stamp);
    EXPECT_THAT(readFile(scratchPath("recording.txt")), HasSubstr("0 {" + time + '-'));
    expectCleanEnd(player);
}

TEST(Examples, KeysOnOneMachineMoveThePointerOnTheOther)
{
    const std::string port = std::to_string(reservePort());
    ConsoleProgram sender(example("network-sender.xml", "12346", port));
    ConsoleProgram receiver(example("network-receiver.xml", "12346", port));

    // Nothing is sent before the receiver has subscribed, so the key goes on being pressed.
    EXPECT_TRUE(receiver.waitWhileReading([&] {
        sender.press("\033[A");
        sender.readScreen();
        return receiver.screen.find(";0.000000;0.000000]") != std::string::npos;
    }));
    expectCleanEnd(receiver);
    expectCleanEnd(sender);
}

TEST(Examples, ToolTipIsShownInTheReferenceBodysFrame)
{
    const std::uint16_t port = reservePort();
    ConsoleProgram console(example("calibrated-tool.xml", "5000", std::to_string(port)));
    ASSERT_TRUE(waitForUdpPort(port));

    // The tool is turned about x, so its tip is at (110, 70, 330). Seen from the reference body at (100, 200, 300),
    // which is turned about z, the offset (10, -130, 30) is (-130, -10, 30).
    UdpPeer().sendTo(port, "fr 1\r\n6d 2 [0 1.0][100 200 300 0 0 90][0 1 0 -1 0 0 0 0 1]"
                           " [1 1.0][110 220 330 90 0 0][1 0 0 0 0 1 0 -1 0]\r\n");
    expectShown(console, {-130, -10, 30}, 1e-3f);
    expectCleanEnd(console);
}

TEST(Examples, GpsPositionIsShownOnTheMapGrid)
{
    const GPSSimulator receiver;
    ConsoleProgram console(
        example("gps-map-grid.xml", R"(<GPSConfig dev="/dev/ttyUSB0" baudrate="4800"/>)", receiver.configuration()));
    // Worked out with Krueger's series in n, which the node does not use.
    expectShown(console, {332147.8f, 88105.6f, 0}, 0.5f);
    expectCleanEnd(console);
}

} // namespace
} // namespace qv::test
