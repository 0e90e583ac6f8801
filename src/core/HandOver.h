#pragma once

#include "core/DeviceSource.h"
#include "core/Mutex.h"

#include <atomic>
#include <vector>

namespace qv {

/// Carries the latest reading of each source from a worker thread to the main thread. The graph gets a copy and runs
/// outside the lock, so it can neither hold the worker up nor change what the worker stores next.
class HandOver {
public:
    /// Holds the lock while readings are written. What one update changes reaches the graph in one cycle.
    class Update {
    public:
        explicit Update(HandOver& handOver) : handOver(handOver) { handOver.mutex.lock(); }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        ~Update();

        /// The source's reading as it was last written, now marked to be passed on.
        Event& change(DeviceSource& source);
        /// The same without marking it.
        Event& peek(DeviceSource& source) { return source.reading; }

    private:
        HandOver& handOver;
        bool changedAny = false;
    };

    /// Sources are passed on in the order they were added, and are not owned. Main thread, outside any update.
    void add(DeviceSource& source);
    /// In place of `add`, for sources that are passed on by ascending number. It goes ahead of others of its number.
    void addByNumber(DeviceSource& source);

    // A host can create a source at any time, so the worker reads the list only during an update.
    const std::vector<DeviceSource*>& sources() const { return list; }
    bool empty() const { return list.empty(); }
    /// The first source with that number, or null.
    DeviceSource* find(int number) const;

    /// Emits each source that has changed since the last call. An idle call takes no lock. Main thread.
    void passOn()
    {
        if (pending.load(std::memory_order_relaxed))
            passOnChanged();
    }

private:
    void passOnChanged();

    std::vector<DeviceSource*> list;
    Mutex mutex;
    std::atomic<bool> pending{false};
};

} // namespace qv
