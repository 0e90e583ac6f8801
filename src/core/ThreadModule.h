#pragma once

#include "core/Module.h"
#include "core/Mutex.h"
#include "core/Worker.h"

#include <mutex>

namespace qv {

/// A module with one worker thread, which runs `run`. The thread does all its waiting through `stopSignal`, so that it
/// ends promptly when told.
///
/// The class that implements `run` calls `stopThread` in its destructor: by the time this class's destructor would
/// join the thread, the members that it uses are gone.
class ThreadModule : public Module {
public:
    /// Calls stopThread.
    void close() override;

    /// Starts the thread, whether or not the module is initialised.
    void start() override;

protected:
    virtual void run() {}
    static void thread_func(void* module);

    /// Tells the thread to end and waits until it has. Harmless without a thread.
    void stopThread() { worker.stop(); }

    const StopSignal& stopSignal() const { return worker.stopSignal(); }
    bool stopRequested() const { return stopSignal().isRaised(); }
    /// Sleeps; false if a stop request cut that short.
    bool pause(const Deadline& until) const { return stopSignal().pause(until); }

    // The mutex for what the two threads share.
    void lock() { mutex.lock(); }
    void unlock() { mutex.unlock(); }
    /// Holds it until the end of the caller's scope.
    [[nodiscard]] std::lock_guard<Mutex> scopedLock() { return std::lock_guard(mutex); }

private:
    Mutex mutex;
    Worker worker;
};

} // namespace qv
