#pragma once

#include "core/HandOver.h"
#include "core/NodeFactory.h"
#include "core/ThreadModule.h"

namespace qv {

/// The usual driver: `createNode` adds sources to `readings`, `run` reads the device and writes them in a
/// HandOver::Update, and every cycle passes on those that changed.
class DeviceModule : public ThreadModule, public NodeFactory {
public:
    /// Starts the thread if the module is initialised and has a source.
    void start() override
    {
        if (isInitialized() && !readings.empty())
            ThreadModule::start();
    }

    void pushEvent() override
    {
        if (isInitialized())
            readings.passOn();
    }

protected:
    /// Adds a source that emits its event in the first cycle, even if no reading has come by then.
    void addWithInitialEvent(DeviceSource& source)
    {
        readings.add(source);
        HandOver::Update(readings).change(source);
    }

    HandOver readings;
};

} // namespace qv
