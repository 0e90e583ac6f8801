/*
 * Lets a thread sleep on descriptors until one is ready, a deadline passes or another thread asks
 * it to stop. The request is kept twice: as an atomic flag, which decides the result, and as an
 * eventfd counter, which wakes the poll. Each wait adds that eventfd to the caller's descriptors,
 * and nothing reads it until reset, so one raise ends all present and later waits.
 */
#include "core/io/StopSignal.h"

#include <sys/eventfd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <vector>

namespace qv {
namespace {

int pollUntil(std::span<pollfd> descriptors, const Deadline& deadline)
{
    using namespace std::chrono;
    int ready = 0;
    do {
        // Computed anew on each turn, so that interruptions by signals do not stretch the wait.
        // Without a deadline the null time-out waits for ever.
        const auto remaining = deadline.remaining();
        const nanoseconds left = remaining.value_or(0ns);
        // 1.5 s becomes 1 second and 500000000 nanoseconds.
        const timespec timeout{duration_cast<seconds>(left).count(), (left % 1s).count()};
        ready = ppoll(descriptors.data(), descriptors.size(), remaining ? &timeout : nullptr, nullptr);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

} // namespace

const StopSignal& StopSignal::none()
{
    static const StopSignal signal;
    return signal;
}

void StopSignal::reset()
{
    if (!wakeUp.isOpen())
        wakeUp = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wakeUp.isOpen())
        throw std::system_error(errno, std::generic_category(), "cannot create a stop signal");
    eventfd_t ignored = 0;
    // Takes the counter back to 0. The descriptor is non-blocking, so this returns at once if
    // nothing was raised.
    eventfd_read(wakeUp.get(), &ignored);
    raised = false;
}

void StopSignal::raise()
{
    // The flag goes up before the wake-up, so that a woken thread finds it set.
    raised = true;
    eventfd_write(wakeUp.get(), 1);
}

IoStatus StopSignal::waitFor(std::span<pollfd> descriptors, const Deadline& deadline) const
{
    // One more for the signal's own descriptor, on the stack unless there are unusually many.
    const std::size_t count = descriptors.size() + 1;
    std::array<pollfd, 32> few;
    std::vector<pollfd> many(count > few.size() ? count : 0);
    const std::span<pollfd> all(many.empty() ? few.data() : many.data(), count);
    std::ranges::copy(descriptors, all.begin());
    all.back() = {wakeUp.get(), POLLIN, 0};

    const int ready = pollUntil(all, deadline);
    std::ranges::copy(all.first(descriptors.size()), descriptors.begin());

    // Asked after the poll and before its result, which gives a stop request precedence over ready
    // descriptors.
    if (isRaised())
        return IoStatus::Stopped;
    if (ready != 0)
        return ready > 0 ? IoStatus::Done : IoStatus::Failed;
    errno = ETIME;
    return IoStatus::TimedOut;
}

IoStatus StopSignal::waitFor(int fd, short events, const Deadline& deadline) const
{
    if (fd < 0) {
        errno = EBADF;
        return isRaised() ? IoStatus::Stopped : IoStatus::Failed;
    }
    pollfd descriptor{fd, events, 0};
    return waitFor({&descriptor, 1}, deadline);
}

} // namespace qv
