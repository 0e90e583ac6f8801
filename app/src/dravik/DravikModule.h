#pragma once

#include "core/DeviceModule.h"

namespace qv {

class DravikSink;
class DravikSource;

/// The link to a Dravik scanner. One thread keeps the connections of all sources that exist when it starts, so a source
/// that cannot connect holds up the others. Sinks work on the main thread.
class DravikModule final : public DeviceModule {
public:
    ~DravikModule() override { close(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// Ends the thread and every connection.
    void close() override;

private:
    Node* createSource(int number, const StringTable& attributes);
    Node* createSink(int number, const StringTable& attributes);

    void run() override;
    std::vector<DravikSource*> currentSources();
    bool awaitInput(std::span<DravikSource* const> sources, std::span<pollfd> inputs);

    std::vector<DravikSink*> sinks;
};

} // namespace qv
