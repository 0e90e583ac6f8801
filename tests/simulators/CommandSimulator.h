#pragma once

#include "support/Pty.h"
#include "support/Simulator.h"

#include <mutex>
#include <vector>

namespace qv::test {

/// A device on a pseudo-terminal that speaks only to answer a command. While it is silent, commands are lost.
class CommandSimulator : public Simulator {
public:
    const Pty& line() const { return pty; }

    /// Those received so far, each with its terminator.
    std::vector<std::string> commands() const;
    /// How many of them begin that way.
    int count(std::string_view start) const;

    /// The next command that begins that way is not carried out, and gets these bytes in place of its answer. Several
    /// are used up in the order they were given.
    void answerNext(std::string start, std::string bytes, std::chrono::milliseconds delay = 0ms);

    void pullCable();

protected:
    /// Starts the worker.
    void serve(char terminator);

    /// Carries out a command, which comes without its terminator. Called under the mutex.
    virtual std::string answer(const std::string& command) = 0;

    mutable std::mutex mutex;

private:
    struct Answer {
        std::string start;
        std::string bytes;
        std::chrono::milliseconds delay;
    };

    Answer answerTo(const std::string& command);

    Pty pty;
    std::vector<std::string> received;
    std::vector<Answer> scripted;
};

} // namespace qv::test
