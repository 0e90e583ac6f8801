#include "ndi/NDICommands.h"

#include "core/io/StreamIo.h"
#include "ndi/NDIErrors.h"
#include "serial/SerialPort.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <cctype>
#include <iostream>
#include <utility>

namespace qv {
namespace {

using namespace std::chrono_literals;
using namespace NDIErrors;

constexpr std::string_view mt_strINIT = "INIT";
constexpr std::string_view mt_strSSTAT = "SSTAT";
constexpr std::string_view mt_strVER = "VER";
constexpr std::string_view mt_strPHSR = "PHSR";
constexpr std::string_view mt_strPINIT = "PINIT";
constexpr std::string_view mt_strPHINF = "PHINF";
constexpr std::string_view mt_strPENA = "PENA";
constexpr std::string_view mt_strPDIS = "PDIS";
constexpr std::string_view mt_strPHF = "PHF";
constexpr std::string_view mt_strPHRQ = "PHRQ";
constexpr std::string_view mt_strPVWR = "PVWR";
constexpr std::string_view mt_strPSOUT = "PSOUT";
constexpr std::string_view mt_strTSTART = "TSTART";
constexpr std::string_view mt_strTSTOP = "TSTOP";
constexpr std::string_view mt_strTX = "TX";
constexpr std::string_view mt_strOKAY = "OKAY";

constexpr std::size_t mt_nBlockSize = 64;
constexpr int usualRetries = 5;
constexpr int mostOwedReplies = 100;

constexpr auto trackingTimeout = 2s;
/// The longest gap between two replies that the device owes: a tracking reply for a dozen tools at 9600 bit/s.
constexpr auto replyGap = 1s;
constexpr auto lostLinePause = 100ms;

// Bits of a tracking reply's system status.
constexpr int synchronizationBit = 0;
constexpr int interferenceBit = 1;
constexpr int toolAddedBit = 6;
constexpr int toolRemovedBit = 7;

/// The COMM command names each setting by its position in a list of choices.
template <class T>
char commDigit(std::initializer_list<T> choices, T value, std::string_view error, std::string_view shownValue)
{
    const auto found = std::ranges::find(choices, value);
    if (found == choices.end())
        throw scoped(error, {shownValue});
    return static_cast<char>('0' + (found - choices.begin()));
}

void printError(std::string_view label, std::string_view value)
{
    std::cerr << std::string(label).append(value).append("\n");
}

} // namespace

NDICommands::NDICommands(const std::string& device, long bitRate, int dataBits, char /*parity*/, int stopBits,
                         bool hardwareHandshake)
{
    KTX::SerialParams params;
    KTX::initSerialParams(&params);
    device.copy(params.deviceName, sizeof params.deviceName - 1);
    params.bitrate = static_cast<std::int32_t>(bitRate);
    params.databits = dataBits;
    params.stopbits = stopBits;
    params.hardwareHandshake = hardwareHandshake;
    // Every wait has a deadline, so no transfer may block.
    params.blocking = 0;
    // The device ends a reply with CR and separates its parts with LF. Swapped, one read gives one whole reply.
    params.crnlMapping = 1;
    params.canonical = 1;

    KTX::SerialPort opened;
    const int result = KTX::openSerialPort(&opened, &params);
    port = FileDescriptor(opened.fd);
    if (result != 0)
        throw scoped(m_strCantInitializeNDI);
}

void NDICommands::setMultipliers(long rotation, long translation)
{
    mt_nRotationMultiplier = rotation;
    mt_nTranslationMultiplier = translation;
}

void NDICommands::initialize()
{
    sendExpectingOkay(mt_strINIT, "");
    print("\rNDI Initialize\n");
}

void NDICommands::checkProcessorStatus()
{
    const std::string_view reply = sendCommand(mt_strSSTAT, "0007", usualRetries);
    if (reply != "000000")
        throw scoped(m_strBadProcessorStatus, {reply});
}

std::string NDICommands::getFirmwareVersion()
{
    std::string version(sendCommand(mt_strVER, "0", usualRetries));
    return version.append(sendCommand(mt_strVER, "4", usualRetries));
}

void NDICommands::getSomePortHandles(Handles& handles, std::string_view option)
{
    NDIDecoder::parsePortHandles(sendCommand(mt_strPHSR, option, usualRetries), handles);
}

void NDICommands::initializePort(const std::string& handle)
{
    try {
        sendExpectingOkay(mt_strPINIT, handle);
    } catch (const std::string&) {
        // A port that is of no use fails again in the commands that follow.
    }
}

std::string NDICommands::getToolID(const std::string& handle)
{
    return std::string(NDIDecoder::parseToolID(sendCommand(mt_strPHINF, handle + "0001", usualRetries)));
}

void NDICommands::enablePort(const std::string& handle, bool dynamic)
{
    sendExpectingOkay(mt_strPENA, handle + (dynamic ? 'D' : 'S'));
}

void NDICommands::voidToolTracking(const std::string& handle)
{
    sendExpectingOkay(mt_strPDIS, handle);
}

void NDICommands::freeToolPort(const std::string& handle)
{
    sendExpectingOkay(mt_strPHF, handle);
}

void NDICommands::sendGPIO(std::string_view text)
{
    sendExpectingOkay(mt_strPSOUT, text);
}

std::string NDICommands::getWirelessPortHandle()
{
    return std::string(sendCommand(mt_strPHRQ, "*********1****", usualRetries));
}

void NDICommands::sendSROMData(const std::string& handle, const SROMImage& image)
{
    for (std::size_t address = 0; address < image.size(); address += mt_nBlockSize) {
        std::string parameters = handle + formatText("%04zx", address);
        for (const std::uint8_t byte : Bytes(image).subspan(address, mt_nBlockSize))
            parameters += formatText("%02x", byte);
        try {
            sendExpectingOkay(mt_strPVWR, parameters);
        } catch (const std::string&) {
            // The device checks the whole image when the port is initialised.
        }
    }
}

void NDICommands::enterTrackingMode()
{
    sendExpectingOkay(mt_strTSTART, "");
}

void NDICommands::exitTrackingMode(bool skip)
{
    try {
        if (!skip)
            sendExpectingOkay(mt_strTSTOP, "");
    } catch (const std::string& error) {
        printText(error + '\n');
    }
}

void NDICommands::trackNodes(std::vector<TransformData>& records, Status& status)
{
    const std::string_view reply = sendCommand(mt_strTX, "0001", 0);
    status = handleTransformStatus(
        NDIDecoder::parseTracking(reply, {mt_nRotationMultiplier, mt_nTranslationMultiplier}, records));
}

std::string_view NDICommands::sendCommand(std::string_view command, std::string_view parameters, int retries)
{
    std::string frame(command);
    frame.append(" ").append(parameters).append("\r");

    // Any tracking reply serves a tracking request, which is therefore spared the wait for replies that may be owed.
    const bool isTrackingRequest = command == mt_strTX;
    if (!isTrackingRequest)
        unanswered += std::exchange(garbledLines, 0);

    for (;; --retries) {
        try {
            return exchange(frame, isTrackingRequest ? trackingTimeout : commandTimeout);
        } catch (const std::string& error) {
            if (error == m_strCRCError && garbledLines < mostOwedReplies)
                ++garbledLines;
            if (retries <= 0 || !isTransient(error))
                throw;
        }
    }
}

std::string_view NDICommands::sendCommand(std::string_view expected, std::string_view command,
                                          std::string_view parameters, int retries)
{
    const std::string_view reply = sendCommand(command, parameters, retries);
    if (!reply.starts_with(expected))
        throw scoped(m_strUnexpectedReply, {command, parameters, reply});
    return reply;
}

std::string NDICommands::mapCommParams(long bitRate, int dataBits, char parity, int stopBits, bool hardwareHandshake)
{
    const int upperParity = std::toupper(static_cast<unsigned char>(parity));
    return {commDigit<long>({9600, 14400, 19200, 38400, 57600, 115200}, bitRate, m_strInvalidBaudRate,
                            std::to_string(bitRate)),
            commDigit({8, 7}, dataBits, m_strInvalidDataBits, std::to_string(dataBits)),
            commDigit<int>({'N', 'O', 'E'}, upperParity, m_strInvalidParity, {&parity, 1}),
            commDigit({1, 2}, stopBits, m_strInvalidStopBits, std::to_string(stopBits)), hardwareHandshake ? '1' : '0'};
}

void NDICommands::sendExpectingOkay(std::string_view command, std::string_view parameters)
{
    sendCommand(mt_strOKAY, command, parameters, usualRetries);
}

std::string_view NDICommands::exchange(std::string_view frame, const Deadline& deadline)
{
    discardInput(deadline);
    // A line that fails here fails in the read as well.
    if (writeAll(port.get(), asBytes(frame), deadline, *stop) == IoStatus::Done)
        ++unanswered;
    return getReply(deadline);
}

/// What has arrived before a command goes out cannot be its answer.
void NDICommands::discardInput(const Deadline& deadline)
{
    while (!deadline.hasPassed() && readSome(port.get(), line, 0s, *stop).status == IoStatus::Done)
        unanswered = std::max(unanswered - 1, 0);
    if (stop->isRaised())
        throw Interrupted();
}

std::string_view NDICommands::getReply(const Deadline& deadline)
{
    const std::string_view reply = NDIDecoder::unframe(readAnswer(deadline), checkCRC);
    if (const auto code = NDIDecoder::errorCode(reply))
        handleNDIError(*code);
    return reply;
}

/// The line that answers the latest command; empty if the port is dead. Replies do not name their commands, but they
/// come in order. So while earlier commands are unanswered, a line is the answer only if no other follows it.
std::string_view NDICommands::readAnswer(const Deadline& deadline)
{
    ReadResult latest = readSome(port.get(), line, deadline, *stop);
    while (latest.status == IoStatus::Done && --unanswered > 0) {
        const ReadResult next = readSome(port.get(), line, replyGap, *stop);
        if (next.status == IoStatus::TimedOut)
            break;
        latest = next;
    }
    if (latest.status == IoStatus::Done)
        unanswered = 0;
    else
        handleLineFailure(latest.status);
    return asText(latest.bytes);
}

void NDICommands::handleLineFailure(IoStatus status)
{
    if (status == IoStatus::TimedOut)
        throw std::string(m_strTimeout);
    if (status != IoStatus::Stopped && lineLost.first())
        logError("qv:The serial line to the Aurora/Polaris is gone\n");
    // A pulled cable fails at once, and the caller will try again.
    if (!stop->pause(lostLinePause))
        throw Interrupted();
}

void NDICommands::handleNDIError(std::string_view code)
{
    printError("Aurora/Polaris error: ", code);
    throw ofDeviceCode(code);
}

NDICommands::Status NDICommands::handleTransformStatus(NDIDecoder::SystemStatus status)
{
    if (NDIDecoder::bitTest(status.bits, synchronizationBit)) {
        printError("Synchronization error: ", status.text);
        throw scoped(m_strSynchronizationError);
    }
    if (NDIDecoder::bitTest(status.bits, interferenceBit)) {
        printError("Too much magnetic/IR interference: ", status.text);
        return INTERFERENCE;
    }
    if (NDIDecoder::bitTest(status.bits, toolAddedBit))
        return TOOL_ADDED;
    return NDIDecoder::bitTest(status.bits, toolRemovedBit) ? TOOL_REMOVED : NORMAL_EXECUTION;
}

} // namespace qv
