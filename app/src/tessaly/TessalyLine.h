#pragma once

#include "core/io/StreamIo.h"
#include "tessaly/TessalyDecoder.h"

#include <span>
#include <string>

namespace qv {

/// The serial line to a Tessaly tracker. A failure of the line ends the process through `fatal`. One thread uses it at
/// a time, and all its messages go to standard output.
class TessalyLine {
public:
    void open_serial_port(const std::string& path);

    /// Sends the text as a line, and shows it and the device's answer.
    void send_command(const std::string& text);

    /// Waits until all output has gone, and discards all input.
    void flush();

    /// Triggers a measurement and reads a record for each body. False if there is no telling whose records arrived,
    /// or if the signal has ended the wait.
    bool get_coord(std::span<TessalyBody> bodies, const StopSignal& stop);

    static void notice(std::string_view text);
    /// Ends the process with status -1.
    [[noreturn]] static void fatal(std::string_view text);

private:
    std::string get_response();
    bool trigger(const StopSignal& stop);
    std::optional<TessalyBody> readBody(TessalyDecoder& decoder, const StopSignal& stop);
    bool awaitInput(bool inRecord, const Deadline& deadline, const StopSignal& stop);
    bool skipSurplusRecords(const StopSignal& stop);
    char takeByte() { return static_cast<char>(input.take(1).front()); }

    FileDescriptor port;
    StreamReader input;
    /// A wait was given up, so the rest of an earlier measurement may still come.
    bool outOfStep = false;
};

} // namespace qv
