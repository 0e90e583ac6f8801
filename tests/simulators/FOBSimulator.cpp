#include "simulators/FOBSimulator.h"

namespace qv::test {
namespace {

/// The length of the command that the bytes begin with. An address counts as a command of its own.
std::size_t commandLength(std::string_view bytes)
{
    switch (bytes.front()) {
    case 'O':
    case '0':
        return 2;
    case 'L':
        return 3;
    case 'P':
        return bytes.starts_with("P\x03") ? 4 : 3;
    case 'q':
    case 'r':
        return 7;
    default:
        return 1;
    }
}

} // namespace

FOBSimulator::FOBSimulator(bool multi) : multi(multi)
{
    worker.start([this] {
        while (!stopSignal().isRaised()) {
            serve(1);
            serve(2);
        }
    });
}

std::string FOBSimulator::configuration(const std::string& flock, const std::string& secondBird) const
{
    const auto bird = [this](int number, const std::string& more) {
        return "<Bird number='" + std::to_string(number) + "' device='" + line(number).pty.path() + "' " + more + "/>";
    };
    return std::string("<FOBConfig master='1' ") + (multi ? "mode='multi' " : "") + flock + ">" + bird(1, "") +
           bird(2, secondBird) + "</FOBConfig>";
}

std::string FOBSimulator::record(int bird)
{
    std::string bytes;
    for (const int word : {0x1000 * bird, -0x2000, 0x7FFC, 0x4000, 0x2000, -0x2000, 0x1000})
        bytes += {static_cast<char>(word >> 2 & 0x7F), static_cast<char>(word >> 9 & 0x7F)};
    bytes.front() |= '\x80';
    return bytes;
}

void FOBSimulator::serve(int bird)
{
    CommandedLine& line = lines[bird - 1];
    std::string_view pending = line.pending(stopSignal());
    while (!pending.empty() && pending.size() >= commandLength(pending)) {
        const char command = pending.front();
        if (command == 'O' && !silent)
            line.send({"\0", 1});
        else if (command == '@')
            streaming[bird - 1] = true;
        else if (command == '/' || command == 'G')
            streaming = {};
        line.consume(commandLength(pending));
        pending.remove_prefix(commandLength(pending));
    }

    if (streaming[bird - 1] && !silent)
        line.send(multi ? record(bird) : record(1) + '\1' + record(2) + '\2');
}

} // namespace qv::test
