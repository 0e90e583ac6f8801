#pragma once

#include "core/ConfigNode.h"
#include "core/StringTable.h"

namespace qv {

class Context;

/// A unit that the main loop drives: `init` if its configuration element is present, then `start`, then in every cycle
/// `stop`, `pushEvent` and `pullEvent`, and at the end `close`. All of these run on the main thread, and all but `init`
/// also run when the module is not configured. After an error `close` can come without `start`, or twice.
class Module {
public:
    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module() = default;

    virtual void close() {}

    /// Marks the module initialised. The table is gone after the call; the configuration node stays.
    virtual void init(StringTable& /*attributes*/, ConfigNode* /*localTree*/) { initialized = 1; }

    /// Sends or shows what the sinks have collected in this cycle.
    virtual void pullEvent() {}

    /// Hands what has arrived since the last cycle into the graph.
    virtual void pushEvent() {}

    virtual void start() {}

    /// Nonzero ends the main loop.
    virtual int stop() { return 0; }

    int isInitialized() const { return initialized; }

protected:
    int initialized = 0;
    /// Set when the module is registered.
    Context* context = nullptr;

private:
    friend class Context;
};

} // namespace qv
