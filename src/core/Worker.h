#pragma once

#include "core/io/StopSignal.h"

#include <pthread.h>

#include <functional>
#include <optional>

namespace qv {

/// One thread, with the signal that ends its waits. The owner's thread starts and stops it. Declare it after whatever
/// the thread uses, so that it is destroyed, and thereby joined, first.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { stop(); }

    /// Runs the body on a new thread, which logs where the calling thread logs. An exception that leaves the body ends
    /// the process with status 1. Does nothing while a thread is yet to be joined.
    void start(std::function<void()> body);

    /// Raises the signal, waits for the thread to end and lowers the signal again. Harmless without a thread.
    void stop();

    /// Whether there is a thread that has not been joined.
    bool isStarted() const { return thread.has_value(); }

    const StopSignal& stopSignal() const { return signal; }

private:
    static void* runBody(void* worker);

    StopSignal signal;
    std::function<void()> body;
    std::optional<pthread_t> thread;
};

} // namespace qv
