#pragma once

#include "core/io/StopSignal.h"
#include "ndi/NDIDecoder.h"
#include "tool/ReportOnce.h"

#include <array>
#include <atomic>
#include <chrono>

namespace qv {

/// The commands of an NDI Aurora or Polaris on one serial line. Each waits for its reply, and a failure is thrown as a
/// std::string, one of NDIErrors. One thread uses it at a time.
class NDICommands {
public:
    enum Status { TOOL_ADDED = 0, TOOL_REMOVED = 1, NORMAL_EXECUTION = 2, INTERFERENCE = 3 };

    /// Thrown when the stop signal ends a wait. Not a text, so that it passes wherever errors are dropped.
    struct Interrupted {};

    using Handles = std::vector<std::string>;
    using SROMImage = std::array<std::uint8_t, 1024>;

    /// Give metres.
    static constexpr NDIDecoder::Multipliers auroraMultipliers{10000, 100000};
    /// Give millimetres.
    static constexpr NDIDecoder::Multipliers polarisMultipliers{10000, 100};

    /// Opens the line, always without parity.
    NDICommands(const std::string& device, long bitRate, int dataBits, char parity, int stopBits,
                bool hardwareHandshake);

    /// Has no effect: commands always go out in the form that has no CRC.
    void setUseCRC(bool) {}
    void setCheckCRC(bool on) { checkCRC = on; }
    /// For every instance. They start as the Aurora's.
    static void setMultipliers(long rotation, long translation);
    /// The signal is borrowed.
    void setStopSignal(const StopSignal& signal) { stop = &signal; }
    /// How long a command other than the tracking request waits for its reply; 10 s at first.
    void setCommandTimeout(std::chrono::milliseconds timeout) { commandTimeout = timeout; }

    /// The device is never asked, so the answer is 0.
    int getNumberOfMagneticPorts() const { return 0; }
    /// Leaves the device as it is.
    void reset() {}

    void initialize();
    void checkProcessorStatus();
    std::string getFirmwareVersion();

    // These append to the list.
    void getSomePortHandles(Handles& handles, std::string_view option);
    void getFreeablePortHandles(Handles& handles) { getSomePortHandles(handles, "01"); }
    void getOccupiedPortHandles(Handles& handles) { getSomePortHandles(handles, "02"); }
    void getEnabledPortHandles(Handles& handles) { getSomePortHandles(handles, "04"); }

    /// Drops errors.
    void initializePort(const std::string& handle);
    std::string getToolID(const std::string& handle);
    void enablePort(const std::string& handle, bool dynamic);
    void voidToolTracking(const std::string& handle);
    void freeToolPort(const std::string& handle);

    void sendGPIO(std::string_view text);
    /// Both send the same settings.
    void turnOnGPIO(const std::string& handle) { sendGPIO(handle + "NNN"); }
    void turnOffGPIO(const std::string& handle) { turnOnGPIO(handle); }

    std::string getWirelessPortHandle();
    /// Drops the errors of each block.
    void sendSROMData(const std::string& handle, const SROMImage& image);

    void enterTrackingMode();
    /// Prints an error instead of throwing it.
    void exitTrackingMode(bool skip);
    /// Appends the records of one tracking reply.
    void trackNodes(std::vector<TransformData>& records, Status& status);

    /// The reply, good until the next command. After a transient error the command is repeated, up to `retries` times.
    std::string_view sendCommand(std::string_view command, std::string_view parameters, int retries);
    /// The same for a reply that must begin with the expected word.
    std::string_view sendCommand(std::string_view expected, std::string_view command, std::string_view parameters,
                                 int retries);

    /// The five parameter characters of the device's COMM command.
    static std::string mapCommParams(long bitRate, int dataBits, char parity, int stopBits, bool hardwareHandshake);

private:
    static constexpr std::chrono::milliseconds mt_nPINITReadTimeoutInMilliSeconds{10000};
    static constexpr std::size_t longestLine = 4999;

    void sendExpectingOkay(std::string_view command, std::string_view parameters);
    std::string_view exchange(std::string_view frame, const Deadline& deadline);
    void discardInput(const Deadline& deadline);
    std::string_view getReply(const Deadline& deadline);
    std::string_view readAnswer(const Deadline& deadline);
    void handleLineFailure(IoStatus status);
    [[noreturn]] static void handleNDIError(std::string_view code);
    static Status handleTransformStatus(NDIDecoder::SystemStatus status);

    static inline std::atomic<long> mt_nRotationMultiplier{auroraMultipliers.rotation};
    static inline std::atomic<long> mt_nTranslationMultiplier{auroraMultipliers.translation};

    FileDescriptor port;
    const StopSignal* stop = &StopSignal::none();
    std::chrono::milliseconds commandTimeout = mt_nPINITReadTimeoutInMilliSeconds;
    bool checkCRC = false;
    /// Commands that have gone out and whose replies may still come.
    int unanswered = 0;
    /// Each may have been noise or the half of a reply, and then the device owes one reply more than it seems to.
    int garbledLines = 0;
    std::array<std::uint8_t, longestLine> line{};
    ReportOnce lineLost;
};

} // namespace qv
