/*
 * Talks to a tracker over a serial port, in commands with a text reply and in measurements with
 * one record for each body. open_serial_port comes first, as everything else uses its descriptor.
 * get_coord sends a newline, feeds the answer to a decoder byte by byte and flushes the rest.
 * outOfStep carries over to the next measurement the knowledge that an answer broke off, so that
 * leftover records are not credited to the wrong body. Trouble in setup or commands ends the
 * process, while lost measurement input is only reported.
 */
#include "tessaly/TessalyLine.h"

#include "tool/FatalExit.h"
#include "tool/Format.h"

#include <fcntl.h>
#include <termios.h>

#include <cstring>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr int failureStatus = -1;
constexpr std::size_t longestResponse = 1007;

constexpr auto commandTimeout = 5s;
constexpr auto measurementTimeout = 2s;
/// A line that has been quiet for this long has nothing more to deliver.
constexpr auto quietTime = 250ms;
constexpr auto lostLinePause = 500ms;

[[noreturn]] void failToRead(int error)
{
    constexpr int namedErrors[] = {EINTR, EAGAIN, EIO, EISDIR, EBADF, EINVAL, EFAULT};
    if (std::ranges::count(namedErrors, error) != 0)
        print("%s\n", strerrorname_np(error));
    TessalyLine::fatal("read() error");
}

// Has to run before the decoder gets another byte, since it prints the length and text of the
// latest record.
void reportFault(TessalyBody::Fault fault, const TessalyDecoder& decoder)
{
    if (fault == TessalyBody::Fault::TooFewItems) {
        TessalyLine::notice("Not the correct number of items.");
    } else if (fault == TessalyBody::Fault::WrongLength) {
        print("length: %zu\n", decoder.length());
        TessalyLine::notice("Not the correct string length");
        TessalyLine::notice(decoder.text());
    }
}

} // namespace

void TessalyLine::open_serial_port(const std::string& path)
{
    print("port: %s\n", path.c_str());
    port = FileDescriptor(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!port.isOpen())
        fatal("Cannot open serial port.");

    termios settings{};
    // Only a notice, because the fields that matter are all assigned below.
    if (tcgetattr(port.get(), &settings) != 0)
        notice(errorText(errno));
    // Assigned rather than added, which also clears parity, a second stop bit and hardware flow
    // control. CLOCAL makes the port ignore the carrier.
    settings.c_cflag = B9600 | CS8 | CLOCAL | CREAD;
    settings.c_iflag = IGNPAR;
    settings.c_oflag = 0;
    settings.c_lflag = 0;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(port.get(), TCSANOW, &settings) != 0)
        fatal("Error setting port properties status.");

    flush();
    print("Okay: Tessaly port open for connection\n");
}

void TessalyLine::send_command(const std::string& text)
{
    const std::string line = text + '\n';
    const IoStatus status = writeAll(port.get(), asBytes(line), commandTimeout, StopSignal::none());
    print("Sending: %s\n", line.c_str());
    if (status != IoStatus::Done) {
        print("Error sending command to tessaly: %s", line.c_str());
        fatalExit(failureStatus);
    }
    // Waiting for the reply here keeps commands strictly one at a time.
    print("Got: %s\n", get_response().c_str());
}

std::string TessalyLine::get_response()
{
    // One deadline spans the whole reply and is checked again after each fill, so a device that
    // keeps sending without a carriage return cannot hold the loop for ever.
    const Deadline deadline = commandTimeout;
    std::string response;
    for (;;) {
        const IoStatus status = input.fill(port.get(), 1, deadline, StopSignal::none());
        if (status == IoStatus::Closed || status == IoStatus::Failed)
            failToRead(status == IoStatus::Closed ? EIO : errno);
        if (status != IoStatus::Done || deadline.hasPassed())
            fatal("No answer from tessaly.");

        const char byte = takeByte();
        if (byte == '\r')
            return response;
        // Further bytes are dropped but still read, so the reply ends at its carriage return.
        if (response.size() < longestResponse)
            response += byte;
    }
}

void TessalyLine::flush()
{
    // Waits until pending output has left, which the flush below would otherwise discard. Clearing
    // the input buffer as well keeps bytes already read from leading the next answer.
    tcdrain(port.get());
    tcflush(port.get(), TCIOFLUSH);
    input.clear();
}

bool TessalyLine::get_coord(std::span<TessalyBody> bodies, const StopSignal& stop)
{
    if (!trigger(stop))
        return false;
    // Cleared here so that this measurement can set it afresh.
    const bool wasOutOfStep = std::exchange(outOfStep, false);

    // Only its place in the answer tells whose a record is, so one too few or too many spoils them all.
    TessalyDecoder decoder;
    // Stops at the first body without a record, and the bodies after it keep their old values. A
    // faulty record still fills its place, so it spoils only its own body.
    bool usable = std::ranges::all_of(bodies, [&](TessalyBody& body) {
        const std::optional<TessalyBody> read = readBody(decoder, stop);
        body = read.value_or(TessalyBody());
        reportFault(body.fault, decoder);
        return read.has_value();
    });
    // A record left over from the broken answer would have shifted all the others, and then one
    // too many arrives. The check waits for a quiet line, at least 250 ms, so it is made only when
    // needed.
    if (usable && wasOutOfStep)
        usable = !skipSurplusRecords(stop);

    flush();
    return usable;
}

bool TessalyLine::trigger(const StopSignal& stop)
{
    if (stop.waitFor(port.get(), POLLOUT, measurementTimeout) == IoStatus::Failed)
        fatal("Select on writeset timed outy.");
    // After a stop request nothing is sent, so no answer is set going.
    if (stop.isRaised())
        return false;
    if (write(port.get(), "\n", 1) != 1)
        fatal(errorText(errno));
    return true;
}

/// None if no record begins in time.
std::optional<TessalyBody> TessalyLine::readBody(TessalyDecoder& decoder, const StopSignal& stop)
{
    const Deadline startDeadline = measurementTimeout;
    for (;;) {
        const bool inRecord = decoder.isInRecord();
        // Held bytes are used up first, because waiting on the port would not notice them. The
        // search for a start shares one deadline of 2 s, while inside a record each wait gets 2 s
        // of its own.
        if (input.held().empty() && !awaitInput(inRecord, inRecord ? measurementTimeout : startDeadline, stop)) {
            outOfStep = true;
            // A record that breaks off counts as a body of wrong length; a stop request or a
            // missing start gives none.
            return inRecord && !stop.isRaised() ? std::optional(decoder.abandonRecord()) : std::nullopt;
        }
        if (const std::optional<TessalyBody> body = decoder.feed(takeByte()))
            return body;
    }
}

/// False, after the notice that is due, if nothing came.
bool TessalyLine::awaitInput(bool inRecord, const Deadline& deadline, const StopSignal& stop)
{
    const IoStatus waited = deadline.hasPassed() ? IoStatus::TimedOut : stop.waitFor(port.get(), POLLIN, deadline);
    if (waited == IoStatus::Done) {
        const IoStatus read = input.fill(port.get(), 1, deadline, stop);
        if (read == IoStatus::Closed || read == IoStatus::Failed) {
            notice(inRecord ? "Segmet 3: read() error" : "Segment 2: read() error");
            // Without the pause, a caller that measures again at once would spin on a dead line.
            stop.pause(lostLinePause);
        }
        return read == IoStatus::Done;
    }

    if (inRecord && waited != IoStatus::Stopped)
        notice("3> Too long waiting for finding last character from serial port");
    else if (waited == IoStatus::Failed)
        notice("2> Too long waiting for reading first character from serial port.");
    return false;
}

/// Reads on until the line is quiet, and answers whether more records came.
bool TessalyLine::skipSurplusRecords(const StopSignal& stop)
{
    const Deadline deadline = measurementTimeout;
    bool surplus = false;
    // If the line is still busy after 2 s, outOfStep stays set and the next measurement checks
    // again. If this answer broke off, it is set already and nothing is read here.
    while (!outOfStep && input.fill(port.get(), 1, quietTime, stop) == IoStatus::Done) {
        surplus |= takeByte() == TessalyDecoder::recordStart;
        outOfStep = deadline.hasPassed();
    }
    return surplus;
}

void TessalyLine::notice(std::string_view text)
{
    printText("Notice: " + std::string(text) + '\n');
}

void TessalyLine::fatal(std::string_view text)
{
    printText("Fatal error: " + std::string(text) + '\n');
    fatalExit(failureStatus);
}

} // namespace qv
