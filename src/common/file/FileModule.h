#pragma once

#include "common/file/FileSource.h"
#include "core/Module.h"
#include "core/NodeFactory.h"

#include <memory>
#include <optional>

namespace qv {

/// Makes "FileSink" and "FileSource" nodes, owns their files, and replays: record by record, or on the recorded time
/// line. It works without its configuration element.
class FileModule final : public Module, public NodeFactory {
public:
    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    /// One replay pass.
    void pushEvent() override;
    /// Closes every file. From then on sinks write nothing and sources are silent.
    void close() override;

private:
    struct Recording {
        std::shared_ptr<File> file;
        std::vector<FileSource*> sources;
    };

    Node* createSink(const StringTable& attributes);
    Node* createSource(const StringTable& attributes);
    Recording* openRecording(const std::string& path, File::modeFlags mode);

    bool hasWork() const;
    void replayRecord(Recording& recording, double now);
    void replayTimeLine(double now);

    bool append = false;
    bool loop = false;
    bool qv11Format = false;
    bool realtime = false;

    // All in milliseconds.
    std::optional<double> interval;
    double lastPass = 0;
    /// When the realtime replay began; 0 until its first event.
    double replayStart = 0;
    /// The recorded time that corresponds to replayStart.
    double earliest = 0;

    /// Under the path as it was first spelled.
    std::map<std::string, Recording> recordings;
    std::vector<FileSource*> sources;
    Event record;
};

} // namespace qv
