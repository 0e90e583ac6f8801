#pragma once

#include "core/SourceNode.h"

namespace qv {

/// Reports the number of a group's active gate, as its button word.
class ActiveGateNode : public SourceNode {
public:
    void pushEvent(unsigned short gateNumber)
    {
        event.setButton(gateNumber);
        event.timeStamp();
        updateObservers(event);
    }
};

} // namespace qv
