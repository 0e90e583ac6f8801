// The time from an ART frame sent on loopback until its poses have come back from a unicast NetworkSink of the unpaced
// program, beside the same for two bare relays. Then the program's memory over a million events.
//
// The first relay sleeps in its receive, and so pays the same waking as the program's device thread. The second never
// sleeps: it polls its socket without a pause, which is the floor for a program that fills a core. It is held stopped
// outside its own turns, so that it takes no core from the others.
//
// It is taken twice. A receiver that polls sees the poses as they reach its socket. One that sleeps also counts its own
// waking: the sleeping relay does that on the core which they share, but the program's main loop has to rouse another
// core.

#include "core/io/Bytes.h"
#include "core/io/FileDescriptor.h"
#include "tool/Format.h"

#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace qv::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int timedFrames = 5000;
constexpr int framesPerTurn = 250;
constexpr auto framePeriod = 1ms;
constexpr auto lossTimeout = 100ms;
constexpr int memoryEvents = 1'000'000;

// Of an event datagram, which the relay imitates this far.
constexpr std::size_t recordCountOffset = 6;
constexpr std::size_t headerSize = 10;

/// A plain socket, so that no code of the library is part of the reference or of the stopwatch.
class Socket {
public:
    Socket()
    {
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (bind(fd.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot open a socket");
        port = ntohs(address.sin_port);
    }

    void setTimeout(std::chrono::microseconds timeout) const
    {
        const timeval value{0, timeout.count()};
        setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    }

    void send(std::uint16_t receiver, std::string_view bytes) const
    {
        const sockaddr_in address = loopback(receiver);
        sendto(fd.get(), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    /// Empty if nothing came.
    std::string_view receive(int flags = 0)
    {
        const ssize_t count = recv(fd.get(), buffer, sizeof buffer, flags);
        return {buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0))};
    }

    std::uint16_t port;

private:
    static sockaddr_in loopback(std::uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

    FileDescriptor fd{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    char buffer[8192];
};

/// A process that runs the body until this object goes.
class Child {
public:
    explicit Child(auto body) : pid(fork())
    {
        if (pid < 0)
            throw std::runtime_error("cannot start a process");
        if (pid > 0)
            return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        body();
        _exit(1);
    }
    Child(const Child&) = delete;

    ~Child()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    void pause() const { kill(pid, SIGSTOP); }
    void resume() const { kill(pid, SIGCONT); }

    double residentMegabytes() const
    {
        double pages = 0;
        std::ifstream(formatText("/proc/%d/statm", pid)) >> pages >> pages;
        return pages * getpagesize() / 1e6;
    }

private:
    pid_t pid;
};

/// Body positions carry the frame's number, so that an answer can be told from one to an earlier frame.
int markOf(int frame)
{
    return 100 + frame % 900;
}

std::string artFrame(int frame, int bodies)
{
    std::string text = formatText("fr %d\r\n6d %d", frame, bodies);
    for (int body = 0; body < bodies; ++body) {
        const double angle = 0.3 + 0.001 * (frame % 500) + 0.05 * body;
        const double c = std::cos(angle), s = std::sin(angle), k = std::sqrt(0.5);
        text += formatText(
            " [%d 1.000][%d.125 %.3f %.3f 45.00 0.00 %.2f][%.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f]", body,
            markOf(frame), 500 * s, 900 * c, angle * 57.3, c, s * k, s * k, -s, c * k, c * k, 0.0, -k, k);
    }
    return text + "\r\n";
}

enum class Wait { Sleeping, Spinning };

/// Reads every number of a frame, and writes as many for each body as a pose has, with no rotation worked out.
[[noreturn]] void relay(Socket& socket, std::uint16_t receiver, Wait wait)
{
    constexpr int numbersBeforeBodies = 2, numbersPerBody = 17;
    constexpr int poseFields[] = {2, 3, 4, 8, 9, 10, 11};
    for (;;) {
        const std::string_view frame = socket.receive(wait == Wait::Spinning ? MSG_DONTWAIT : 0);
        if (frame.empty())
            continue;
        float numbers[512];
        int count = 0;
        for (const char *next = frame.data(), *end = next + frame.size(); next < end; ++next)
            if (*next == '-' || (*next >= '0' && *next <= '9' && next[1] != 'd'))
                next = std::from_chars(next, end, numbers[count++]).ptr;

        char answer[4096];
        char* out = std::fill_n(answer, headerSize, 0);
        for (int first = numbersBeforeBodies; first < count; first += numbersPerBody) {
            ++answer[recordCountOffset + 1];
            for (const int field : poseFields) {
                *out++ = ':';
                out = std::to_chars(out, std::end(answer), numbers[first + field], std::chars_format::general, 6).ptr;
            }
        }
        socket.send(receiver, {answer, out});
    }
}

void runProgram(int bodies, std::uint16_t artPort, std::uint16_t sinkPort)
{
    std::string configuration =
        formatText("<Quorvane><configuration><ARTDataTrackerConfig port='%u'/></configuration>", unsigned{artPort});
    for (int body = 0; body < bodies; ++body)
        configuration += formatText("<NetworkSink mode='unicast' port='%u' name='body' number='%d'>"
                                    "<ARTDataTrackerSource number='%d'/></NetworkSink>",
                                    unsigned{sinkPort}, body, body);
    const std::string path = formatText("/proc/self/fd/%d", memfd_create("configuration", 0));
    std::ofstream(path) << configuration << "</Quorvane>";

    if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr))
        execl(QV_PROGRAM, QV_PROGRAM, path.c_str(), nullptr);
}

enum class Receiver { Polling, Sleeping };

/// The tracker's and the receiver's end of one road.
struct Road {
    explicit Road(int bodies) : bodies(bodies) { socket.setTimeout(lossTimeout); }

    /// Microseconds until every body of a new frame is back; none if one was lost.
    std::optional<double> roundTrip(Receiver receiver = Receiver::Sleeping)
    {
        const std::string frame = artFrame(++frames, bodies);
        const std::string mark = formatText(":%d.125", markOf(frames));
        const Clock::time_point sent = Clock::now();
        socket.send(port, frame);

        Clock::time_point arrived;
        for (int back = 0; back < bodies;) {
            const std::string_view answer = socket.receive(receiver == Receiver::Polling ? MSG_DONTWAIT : 0);
            arrived = Clock::now();
            if (arrived - sent >= lossTimeout)
                return std::nullopt;
            if (answer.find(mark) != std::string_view::npos)
                back += ByteReader(asBytes(answer.substr(recordCountOffset))).read<std::uint16_t>();
        }
        return std::chrono::duration<double, std::micro>(arrived - sent).count();
    }

    void takeTurn(Receiver receiver)
    {
        Clock::time_point due = Clock::now();
        for (int i = 0; i < framesPerTurn; ++i) {
            std::this_thread::sleep_until(due += framePeriod);
            if (const std::optional<double> time = roundTrip(receiver))
                times.push_back(*time);
            else
                ++lost;
        }
    }

    double percentile(int percent)
    {
        std::ranges::sort(times);
        return times.at(times.size() * percent / 100);
    }

    Socket socket;
    std::uint16_t port = 0;
    int bodies;
    int frames = 0;
    int lost = 0;
    std::vector<double> times;
};

void subscribe(Road& road, std::uint16_t sinkPort)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        road.socket.send(sinkPort, "P");
        if (road.roundTrip())
            return;
    }
    throw std::runtime_error("the program does not answer");
}

/// The two relays, and the process of the one that never sleeps.
struct References {
    Road& sleeping;
    Road& spinning;
    const Child& spinner;
};

void compare(Road& real, const References& bare, Receiver receiver, double goal)
{
    for (Road* road : {&real, &bare.sleeping, &bare.spinning}) {
        road->times.clear();
        road->lost = 0;
    }
    // In turns, so that all meet the same machine.
    for (int turn = 0; turn < timedFrames / framesPerTurn; ++turn) {
        bare.sleeping.takeTurn(receiver);
        bare.spinner.resume();
        bare.spinning.takeTurn(receiver);
        bare.spinner.pause();
        real.takeTurn(receiver);
    }

    const char* receiverKind = receiver == Receiver::Polling ? "polling" : "sleeping";
    const std::string title = formatText("ART frame of %d to a %s receiver", real.bodies, receiverKind);
    const double median = real.percentile(50);
    const double sleepingRatio = median / bare.sleeping.percentile(50);
    print("%-58s %11.1f us\n", title.c_str(), median);
    print("%-58s %11.1f us %6.2f %6.2f%s\n", "  / relay that sleeps in its receive", bare.sleeping.percentile(50),
          sleepingRatio, goal, sleepingRatio > goal ? "  missed" : "");
    print("%-58s %11.1f us %6.2f\n", "  / relay that never sleeps", bare.spinning.percentile(50),
          median / bare.spinning.percentile(50));
    print("%-58s %11.1f us %11.1f us %11.1f us\n", "  99th percentile: program, sleeping and spinning relay",
          real.percentile(99), bare.sleeping.percentile(99), bare.spinning.percentile(99));
    print("%-58s %11d    %11d    %11d\n", formatText("  frames lost of %d", timedFrames).c_str(), real.lost,
          bare.sleeping.lost, bare.spinning.lost);
}

void measureMemory(Road& road, const Child& program)
{
    const double before = program.residentMegabytes();
    for (int frame = 0; frame < memoryEvents / road.bodies; ++frame)
        if (!road.roundTrip())
            throw std::runtime_error("a frame was lost");
    print("Resident memory %.2f MB, and %.2f MB a million events later (goal: below 20, growing by less than 1)\n",
          before, program.residentMegabytes());
}

void measure(int bodies, double goal)
{
    Road sleeping(bodies), spinning(bodies), real(bodies);
    Socket sleepingSocket, spinningSocket;
    sleeping.port = sleepingSocket.port;
    spinning.port = spinningSocket.port;
    const Child sleeper([&] { relay(sleepingSocket, sleeping.socket.port, Wait::Sleeping); });
    const Child spinner([&] { relay(spinningSocket, spinning.socket.port, Wait::Spinning); });
    spinner.pause();

    std::uint16_t sinkPort = 0;
    {
        const Socket freePorts[2];
        real.port = freePorts[0].port;
        sinkPort = freePorts[1].port;
    }
    const Child program([&] { runProgram(bodies, real.port, sinkPort); });
    subscribe(real, sinkPort);

    const References references{sleeping, spinning, spinner};
    compare(real, references, Receiver::Polling, goal);
    compare(real, references, Receiver::Sleeping, goal);
    if (bodies > 1)
        measureMemory(real, program);
}

} // namespace
} // namespace qv::bench

int main()
{
    try {
        qv::bench::measure(1, 1.3);
        qv::bench::measure(16, 1.6);
    } catch (const std::exception& error) {
        qv::print("The latency benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
