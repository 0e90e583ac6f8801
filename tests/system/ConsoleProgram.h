#pragma once

#include "support/Program.h"
#include "support/Pty.h"

namespace qv::test {

/// The program on a terminal of its own.
class ConsoleProgram {
public:
    explicit ConsoleProgram(const std::string& configuration) : program({configuration}, pty.path()) {}

    /// Takes what the program has drawn. It blocks once the terminal is full, so every wait calls this.
    void readScreen() { screen += pty.receiveSome(0s); }

    [[nodiscard]] bool waitWhileReading(auto condition, const Deadline& deadline = patience)
    {
        return waitUntil(
            [&] {
                readScreen();
                return condition();
            },
            deadline);
    }

    void press(std::string_view keys) { pty.send(keys); }

    /// Presses q and answers the exit status.
    std::optional<int> quit()
    {
        press("q");
        return waitWhileReading([&] { return !program.isRunning(); }) ? program.wait() : std::nullopt;
    }

    Pty pty;
    Program program;
    /// All that has been drawn.
    std::string screen;
};

} // namespace qv::test
