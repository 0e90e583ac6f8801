#include "simulators/CommandSimulator.h"

namespace qv::test {

std::vector<std::string> CommandSimulator::commands() const
{
    const std::lock_guard lock(mutex);
    return received;
}

int CommandSimulator::count(std::string_view start) const
{
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::ranges::count_if(received, [&](auto& command) { return command.starts_with(start); }));
}

void CommandSimulator::answerNext(std::string start, std::string bytes, std::chrono::milliseconds delay)
{
    const std::lock_guard lock(mutex);
    scripted.push_back({std::move(start), std::move(bytes), delay});
}

void CommandSimulator::pullCable()
{
    worker.stop();
    pty.close();
}

void CommandSimulator::serve(char terminator)
{
    worker.start([this, terminator] {
        while (stopSignal().waitFor(pty.fd(), POLLIN, Deadline::never()) == IoStatus::Done) {
            for (std::string command; !(command = pty.receiveUntil({&terminator, 1}, 0s)).empty();) {
                const Answer next = answerTo(command);
                if (!stopSignal().pause(next.delay))
                    return;
                pty.send(next.bytes);
            }
        }
    });
}

CommandSimulator::Answer CommandSimulator::answerTo(const std::string& command)
{
    // A pseudo-terminal has no bit rate to pace a driver that asks again at once.
    constexpr auto transferTime = 2ms;

    const std::lock_guard lock(mutex);
    received.push_back(command);
    if (silent)
        return {};

    const auto found = std::ranges::find_if(scripted, [&](const Answer& a) { return command.starts_with(a.start); });
    if (found == scripted.end())
        return {"", answer(command.substr(0, command.size() - 1)), transferTime};
    const Answer next = *found;
    scripted.erase(found);
    return next;
}

} // namespace qv::test
