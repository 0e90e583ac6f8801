#pragma once

#include "core/io/StopSignal.h"

#include <ace/Reactor.h>

namespace qv {

/// A reactor whose event loop a stop request ends, whenever it comes. It takes descriptors of any number, and leaves
/// the process's signal handling alone. It belongs to the thread that makes it.
class GPSReactor : public ACE_Reactor {
public:
    /// Throws std::system_error if the system has no resources for it.
    explicit GPSReactor(const StopSignal& stop);
    ~GPSReactor() override;

private:
    struct StopHandler : ACE_Event_Handler {
        int handle_input(ACE_HANDLE) override;
    };

    const ACE_HANDLE stopHandle;
    StopHandler stopHandler;
};

} // namespace qv
