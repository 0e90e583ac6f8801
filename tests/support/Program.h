#pragma once

#include "support/Wait.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qv::test {

/// The real program as a child process, working in the scratch directory. It is killed if it outlives this object.
class Program {
public:
    /// With the path of a terminal, that is its controlling terminal, standard input and standard output. Otherwise
    /// it reads /dev/null and writes to a file.
    explicit Program(std::vector<std::string> arguments, const std::string& terminal = "",
                     const std::string& executable = QV_PROGRAM);
    Program(const Program&) = delete;
    ~Program();

    std::string output() const;
    std::string errors() const;
    [[nodiscard]] bool waitForOutput(std::string_view part) const;
    [[nodiscard]] bool waitForErrors(std::string_view part) const;

    void signal(int number) const;
    bool isRunning();

    /// The exit status, or minus the number of the signal that ended it; none if it is still running.
    std::optional<int> wait(const Deadline& deadline = patience);

    pid_t pid() const { return child; }

private:
    std::string outputPath;
    std::string errorPath;
    pid_t child = -1;
    std::optional<int> status;
};

} // namespace qv::test
