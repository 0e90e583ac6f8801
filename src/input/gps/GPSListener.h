#pragma once

#include "input/gps/GPResult.h"

namespace qv {

/// Gets every line that a GPSDriver receives, valid or not, on the driver's thread.
class GPSListener {
public:
    /// The result and the line, which lacks its line feed, are good during the call only. The user data is what
    /// `addListener` was given. Listeners are neither added nor removed from here.
    virtual void newData(const GPResult* result, const char* line, void* userData) = 0;

    virtual ~GPSListener() = default;
};

} // namespace qv
