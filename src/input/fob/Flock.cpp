/*
 * Opens the sensors' serial lines and takes the flock through its set-up to a running data stream.
 * In group mode, everything goes over the master's line, with an address in front when another
 * bird is meant; in multi mode, each bird is told on its own line. As commands are not
 * acknowledged, waits follow them, and some steps then ask the master for its error code. Writes
 * and waits both heed the stop signal, so once it is raised the remaining steps run through
 * quickly.
 */
#include "input/fob/Flock.h"

#include "core/MathUtils.h"
#include "tool/qv_ace_log.h"

#include <cmath>

namespace qv {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr int bitrate = 115200;

// A bird acknowledges nothing, and needs these times to act on a command.
constexpr auto commandTime = 300ms;
constexpr auto slowCommandTime = 600ms;
constexpr auto streamTime = 500ms;
constexpr auto rtsPulseTime = 100ms;
constexpr auto answerTime = 100ms;

namespace command {

constexpr auto examineErrorCode = "O\x0A"sv;
constexpr auto groupMode = "P\x23"sv;
constexpr auto autoConfiguration = "P\x32"sv;
// The sv suffix matters: it keeps the length of the literal, whereas a plain C string would end at
// the \x00 in this command.
constexpr auto scaleTo72Inches = "P\x03\x00\x01"sv;
constexpr auto xyzReferenceFrame = "P\x11"sv;
constexpr auto reportPositionAndQuaternion = "]"sv;
constexpr auto angleAlign = "q"sv;
constexpr auto referenceFrame = "r"sv;
constexpr auto nextTransmitter = "0"sv;
constexpr auto stream = "@"sv;
constexpr auto resetBus = "/"sv;
constexpr auto sleep = "GGG"sv;

/// In the order of Flock::Hemisphere. Forward is what a reset leaves.
constexpr std::string_view hemispheres[] = {""sv,          "L\x00\x01"sv, "L\x0C\x01"sv,
                                            "L\x0C\x00"sv, "L\x06\x01"sv, "L\x06\x00"sv};

} // namespace command

std::string addressed(int bird, std::string_view command)
{
    // Bird 2 becomes the byte 0xF2. The sum fits one byte for birds 0 to 15.
    constexpr unsigned firstAddress = 0xF0;
    return static_cast<char>(firstAddress + bird) + std::string(command);
}

std::string withByte(std::string_view command, unsigned value)
{
    return std::string(command) + static_cast<char>(value);
}

/// Each angle becomes a 16-bit word, low byte first, which wraps around as the angle does.
std::string withAngles(std::string_view command, const Flock::Angles& angles)
{
    constexpr double countsPerHalfTurn = 32767;
    constexpr double wordRange = 65536;
    std::string bytes(command);
    for (const float angle : angles) {
        // A quarter turn, Pi / 2, gives 16383 or 0x3FFF, sent as FF 3F. Infinity and NaN become 0,
        // because converting them to int is undefined, and fmod brings huge angles into the range
        // of int.
        const double counts = std::isfinite(angle) ? angle * countsPerHalfTurn / MathUtils::Pi : 0;
        const int word = static_cast<int>(std::fmod(counts, wordRange));
        bytes += {static_cast<char>(word), static_cast<char>(word >> 8)};
    }
    return bytes;
}

int reported(int errorCode, const char* step)
{
    if (errorCode != 0)
        logError("qv:FOBModule : error %s %d\n", step, errorCode);
    return errorCode;
}

} // namespace

bool Flock::open()
{
    for (auto& [number, bird] : birds) {
        // In a group, only the master's device is opened, and those of the other birds are
        // ignored.
        const bool wired = !isGroup() || number == settings.master;
        if (!wired || bird.line.open(bitrate, SerialLine::Handshake::Hardware))
            continue;
        if (isGroup())
            logError("qv:FOBModule : error opening %d port for master %d\n", number, number);
        else
            logError("qv:FOBModule : error opening port for %d\n", number);
        // Birds earlier in the map may already have open lines.
        closeLines();
        return false;
    }
    return true;
}

int Flock::initFoB()
{
    // An error in one of the first four steps ends the set-up, while one in the later transmitter
    // or group step is only logged.
    if (const int error = reported(resetBirds(), "reseting birds"))
        return error;
    stop.pause(commandTime);
    if (const int error = reported(setGroupMode(false), "clear group mode"))
        return error;
    stop.pause(commandTime);
    if (const int error = reported(autoConfigure(), "clear group mode"))
        return error;
    stop.pause(commandTime);
    if (const int error = reported(setReportMode(), "setting report mode"))
        return error;

    setHemisphere();
    setScale();
    setAngleAlign();
    setReferenceFrame();
    setXYZFrame();
    reported(setNextTransmitter(), "setting transmitter");
    stop.pause(streamTime);
    if (isGroup())
        reported(setGroupMode(true), "setting group mode");
    stop.pause(streamTime);
    // Streaming has to come last: queryErrorCode takes the next byte on the master's line for its
    // answer, and a byte of a record would pass for an error code.
    startStreamMode();
    return 0;
}

void Flock::close()
{
    // Without the first test, masterLine would throw for a flock whose master was never
    // configured.
    if (birds.contains(settings.master) && masterLine().isOpen())
        tellMaster(command::sleep, commandTime);
    closeLines();
}

int Flock::resetBirds()
{
    for (auto& [number, bird] : birds)
        if (bird.line.isOpen())
            pulseRts(bird.line);
    stop.pause(commandTime);
    tellMaster(command::resetBus, commandTime);
    return queryErrorCode();
}

int Flock::setGroupMode(bool on)
{
    tellMaster(withByte(command::groupMode, on), slowCommandTime);
    return queryErrorCode();
}

int Flock::autoConfigure()
{
    // The map is sorted, so its last key is the highest bird; the map must not be empty. Birds 1
    // to 3 with transmitter 4 give 4, and without a transmitter its -1 loses to bird 3.
    const int highestAddress = std::max(birds.rbegin()->first, settings.transmitter);
    tellMaster(withByte(command::autoConfiguration, highestAddress), slowCommandTime);
    return queryErrorCode();
}

int Flock::setReportMode()
{
    tellEachBird(command::reportPositionAndQuaternion, slowCommandTime);
    return queryErrorCode();
}

void Flock::setHemisphere()
{
    tellEachBird(command::hemispheres[static_cast<std::size_t>(settings.hemisphere)], commandTime);
}

void Flock::setScale()
{
    constexpr float doubledRange = 72;
    // For any other range the birds get no command.
    if (settings.scale == doubledRange)
        tellEachBird(command::scaleTo72Inches, commandTime);
}

void Flock::setAngleAlign()
{
    for (const auto& [number, bird] : birds)
        if (bird.angleAlign != Angles{})
            tellBird(number, withAngles(command::angleAlign, bird.angleAlign));
    if (!isGroup())
        stop.pause(commandTime);
}

void Flock::setReferenceFrame()
{
    if (settings.referenceFrame != Angles{})
        tellMaster(withAngles(command::referenceFrame, settings.referenceFrame), commandTime);
}

void Flock::setXYZFrame()
{
    tellEachBird(withByte(command::xyzReferenceFrame, settings.xyzFrame), commandTime);
}

int Flock::setNextTransmitter()
{
    // The number goes into the upper four bits: transmitter 2 is sent as 0x20.
    if (settings.transmitter != noTransmitter)
        tellMaster(withByte(command::nextTransmitter, settings.transmitter << 4), commandTime);
    return queryErrorCode();
}

void Flock::startStreamMode()
{
    if (isGroup())
        tellMaster(addressed(settings.master, command::stream), streamTime);
    else
        tellEachBird(command::stream, streamTime);
}

/// No answer counts as no error, and a broken line as -1.
int Flock::queryErrorCode()
{
    tellMaster(command::examineErrorCode, answerTime);
    std::uint8_t code[1] = {};
    // The code starts as 0, which stands if no byte arrives. A real code is 0 to 255, so -1 cannot
    // be mistaken for one.
    const IoStatus status = readSome(masterLine().fd(), code, answerTime, stop).status;
    return status == IoStatus::Closed || status == IoStatus::Failed ? -1 : code[0];
}

void Flock::pulseRts(SerialLine& line)
{
    // Checked only before the pulse: once RTS is raised it must be lowered again, even if the
    // pause is cut short.
    if (stop.isRaised())
        return;
    line.setRts(true);
    stop.pause(rtsPulseTime);
    line.setRts(false);
}

void Flock::tellMaster(std::string_view command, Milliseconds settling)
{
    send(masterLine(), command);
    stop.pause(settling);
}

/// In a group the bus carries one command at a time, so this waits for it.
void Flock::tellBird(int number, std::string_view command)
{
    // An empty command, as for the forward hemisphere, must not get an address, or the address
    // byte would go out alone.
    if (!isGroup())
        send(birds.at(number).line, command);
    else if (number == settings.master || command.empty())
        tellMaster(command, commandTime);
    else
        tellMaster(addressed(number, command), commandTime);
}

void Flock::tellEachBird(std::string_view command, Milliseconds multiModeSettling)
{
    for (const auto& [number, bird] : birds)
        tellBird(number, command);
    // In a group, tellBird has already waited after each command, 900 ms for three birds. Separate
    // lines work side by side, so one wait serves them all.
    if (!isGroup())
        stop.pause(multiModeSettling);
}

void Flock::send(SerialLine& line, std::string_view bytes)
{
    if (!stop.isRaised())
        line.write(bytes);
}

void Flock::closeLines()
{
    for (auto& [number, bird] : birds)
        bird.line.close();
}

} // namespace qv
