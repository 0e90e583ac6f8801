#pragma once

#include "common/file/File.h"
#include "core/ProcessingNode.h"

#include <memory>

namespace qv {

/// Records every event under its station number, for as long as the module keeps the file open, and passes it on.
class FileSink final : public ProcessingNode {
public:
    FileSink(std::weak_ptr<File> file, int station) : file(std::move(file)), station(station) {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (const std::shared_ptr<File> open = file.lock())
            open->write(event, station);
        updateObservers(event);
    }

private:
    const std::weak_ptr<File> file;
    const int station;
};

} // namespace qv
