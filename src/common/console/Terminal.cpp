#include "common/console/Terminal.h"

#include "tool/FatalExit.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace qv::terminal {
namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT};

// Asked when the library is loaded, before the program can have opened anything.
const bool inputOpenAtStart = fcntl(STDIN_FILENO, F_GETFD) >= 0;
const bool outputOpenAtStart = fcntl(STDOUT_FILENO, F_GETFD) >= 0;

termios original;
/// Whether `original` holds settings that are to come back.
std::atomic<bool> taken{false};
/// Keeps another thread from setting a mode again while the process ends.
std::atomic<bool> ending{false};

/// In the background the terminal is the shell's, and changing it would stop the process.
bool isInBackground()
{
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground > 0 && foreground != getpgrp();
}

void putSettingsBack()
{
    if (taken && !isInBackground())
        tcsetattr(STDIN_FILENO, TCSANOW, &original);
}

/// Safe in a signal handler.
void restoreForGood()
{
    ending = true;
    putSettingsBack();
}

void restoreAndEnd(int number)
{
    restoreForGood();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

/// A signal that the host handles or ignores stays as it is.
void replaceHandlers(void (*expected)(int), void (*replacement)(int))
{
    for (const int number : endingSignals) {
        struct sigaction action {};
        if (sigaction(number, nullptr, &action) == 0 && action.sa_handler == expected)
            std::signal(number, replacement);
    }
}

void take(const termios& settings)
{
    [[maybe_unused]] static const int registered = std::atexit(restoreForGood);
    original = settings;
    taken = true;
    setFatalExitHook(restoreForGood);
    replaceHandlers(SIG_DFL, restoreAndEnd);
}

termios settingsFor(Mode mode)
{
    termios settings = original;
    if (mode == Mode::Line) {
        settings.c_lflag |= ICANON | ECHO;
        settings.c_iflag |= ICRNL;
    } else {
        settings.c_lflag &= ~(ICANON | ECHO | IEXTEN);
        // With flow control, Ctrl-S would freeze the main loop in its next redraw.
        settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
    }
    return settings;
}

} // namespace

bool isOnInput()
{
    return inputOpenAtStart && isatty(STDIN_FILENO);
}

bool isOnOutput()
{
    return outputOpenAtStart && isatty(STDOUT_FILENO);
}

bool wasOutputOpen()
{
    return outputOpenAtStart;
}

void setMode(Mode mode)
{
    termios current{};
    if (!inputOpenAtStart || isInBackground() || tcgetattr(STDIN_FILENO, &current) != 0)
        return;
    if (!taken)
        take(current);
    const termios wanted = settingsFor(mode);
    const bool differs = current.c_lflag != wanted.c_lflag || current.c_iflag != wanted.c_iflag;
    if (differs && !ending)
        tcsetattr(STDIN_FILENO, TCSANOW, &wanted);
}

void restore()
{
    putSettingsBack();
    if (!taken.exchange(false))
        return;
    replaceHandlers(restoreAndEnd, SIG_DFL);
    setFatalExitHook(nullptr);
}

} // namespace qv::terminal
