#pragma once

#include "common/file/File.h"
#include "core/SourceNode.h"

namespace qv {

/// Replays every record of a recording in the text form, whatever its station, at the recorded pace.
class PlayerSource final : public SourceNode {
public:
    explicit PlayerSource(const std::string& path);

    /// Emits the next record, if there is one, after sleeping for the time that lay between it and the one before.
    void push();

private:
    File file;
    /// 0 for none.
    double previousTime = 0;
};

} // namespace qv
