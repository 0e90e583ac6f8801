/*
 * Runs an executable as a child process and lets a test watch its output, signal it and collect
 * its status. Standard error, and without a terminal standard output too, goes to files in the
 * scratch directory, which are read afresh on every call; waiting for text means polling them.
 * isRunning reaps the child and records `status`, on which wait and signal rely.
 */
#include "support/Program.h"

#include "support/Files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

namespace qv::test {

Program::Program(std::vector<std::string> arguments, const std::string& terminal, const std::string& executable)
{
    // Numbers the files, so that several programs in one test do not share any.
    static int started = 0;
    const std::string name = "program" + std::to_string(++started);
    outputPath = writeFile(name + ".out", "");
    errorPath = writeFile(name + ".err", "");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, scratchPath("").c_str());
    const auto redirect = [&](int fd, const std::string& path) {
        // Without O_CREAT the files have to exist already, which is why they are written empty
        // above.
        posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_RDWR | O_APPEND, 0);
    };
    redirect(STDIN_FILENO, terminal.empty() ? "/dev/null" : terminal);
    redirect(STDOUT_FILENO, terminal.empty() ? outputPath : terminal);
    redirect(STDERR_FILENO, errorPath);

    // Signals start at their defaults, whatever the test runner has chosen to ignore.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // A session of its own starts without a controlling terminal, so on Linux the terminal opened
    // for standard input becomes it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | (terminal.empty() ? 0 : POSIX_SPAWN_SETSID));

    // This has to precede the loop below, whose pointers lead into the strings of `arguments`.
    arguments.insert(arguments.begin(), executable);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const int error = posix_spawn(&child, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + executable);
}

Program::~Program()
{
    if (isRunning()) {
        signal(SIGKILL);
        // Reaps the killed child, which would otherwise stay a zombie until the test process ends.
        waitpid(child, nullptr, 0);
    }
    // A sanitizer ends the program with status 1, which many tests expect for other reasons.
    const std::string reported = errors();
    EXPECT_EQ(reported.find("Sanitizer"), std::string::npos);
    EXPECT_EQ(reported.find("runtime error:"), std::string::npos);
    if (testing::Test::HasFailure())
        std::cout << "The program's output:\n" << output() << "\nIts errors:\n" << reported << std::endl;
}

std::string Program::output() const
{
    return readFile(outputPath);
}

std::string Program::errors() const
{
    return readFile(errorPath);
}

bool Program::waitForOutput(std::string_view part) const
{
    return waitUntil([&] { return output().find(part) != std::string::npos; });
}

bool Program::waitForErrors(std::string_view part) const
{
    return waitUntil([&] { return errors().find(part) != std::string::npos; });
}

void Program::signal(int number) const
{
    // Once the child is reaped, the kernel may give its pid to another process.
    if (!status)
        kill(child, number);
}

bool Program::isRunning()
{
    int raw = 0;
    // Exit status 3 is stored as 3, death by SIGKILL as -9. A child can be reaped only once, so
    // waitpid is skipped when `status` is set.
    if (!status && waitpid(child, &raw, WNOHANG) == child)
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return !status;
}

std::optional<int> Program::wait(const Deadline& deadline)
{
    return waitUntil([this] { return !isRunning(); }, deadline) ? status : std::nullopt;
}

} // namespace qv::test
