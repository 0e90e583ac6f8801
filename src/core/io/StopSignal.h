#pragma once

#include "core/io/Deadline.h"
#include "core/io/FileDescriptor.h"

#include <poll.h>

#include <atomic>
#include <span>

namespace qv {

/// How a wait or a transfer ended.
enum class IoStatus {
    Done,
    TimedOut, ///< errno is ETIME
    Stopped,
    Closed, ///< the other side ended the stream in good order
    Failed, ///< errno says why
};

/// A request to stop, and the waits that it ends. They use no processor time. Any thread may wait.
class StopSignal {
public:
    /// For waits outside a worker thread, which only their deadline ends.
    static const StopSignal& none();

    /// Lowers the signal and makes it ready to be raised. Not while a thread waits.
    void reset();
    void raise();
    bool isRaised() const { return raised.load(); }

    /// Readable while the signal is raised, for an event loop that does its own waiting and never reads from it.
    /// -1 before the first reset.
    int fd() const { return wakeUp.get(); }

    /// Sleeps; false if the signal cut that short.
    bool pause(const Deadline& until) const { return waitFor({}, until) == IoStatus::TimedOut; }

    /// Done when a descriptor has one of its events, an error or a hang-up, as `revents` then shows. A raised signal
    /// wins over that, and that wins over a deadline that has passed.
    IoStatus waitFor(std::span<pollfd> descriptors, const Deadline& deadline) const;

    /// The same for one descriptor and POLLIN or POLLOUT. Fails with EBADF for -1.
    IoStatus waitFor(int fd, short events, const Deadline& deadline) const;

private:
    FileDescriptor wakeUp;
    std::atomic<bool> raised{false};
};

} // namespace qv
