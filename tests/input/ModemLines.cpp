/*
 * Takes the place of the C library's ioctl in the test program, answers requests to read or set
 * modem lines itself and records the RTS changes until a test collects them.
 */
#include "input/ModemLines.h"

#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <mutex>
#include <utility>

namespace {

std::mutex mutex;
std::string rtsChanges;

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list rest;
    va_start(rest, request);
    int* lines = va_arg(rest, int*);
    va_end(rest);

    if (request == TIOCMGET) {
        *lines = 0;
    } else if (request == TIOCMSET || (request == TIOCMBIS && (*lines & TIOCM_RTS))) {
        const std::lock_guard lock(mutex);
        rtsChanges += *lines & TIOCM_RTS ? '+' : '-';
    } else {
        // Goes straight to the kernel, as calling ioctl here would recurse.
        return static_cast<int>(syscall(SYS_ioctl, fd, request, lines));
    }
    return 0;
}

std::string qv::test::takeRtsChanges()
{
    const std::lock_guard lock(mutex);
    return std::exchange(rtsChanges, {});
}
