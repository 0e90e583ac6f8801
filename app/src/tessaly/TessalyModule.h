#pragma once

#include "core/DeviceModule.h"
#include "tessaly/TessalyLine.h"

namespace qv {

/// Drives a Tessaly multi-body tracker. The line belongs to the worker between `start` and `close`, and otherwise to
/// the main thread, so sources are created before `start`.
class TessalyModule final : public DeviceModule {
public:
    ~TessalyModule() override { stopThread(); }

    /// Opens the line and sets the device up.
    void init(StringTable& attributes, ConfigNode* localTree) override;
    /// Also gives the device the body's tool and the format of its record.
    Node* createNode(const std::string& name, StringTable& attributes) override;

private:
    static constexpr int mostBodies = 4;

    void set_tool(const std::string& tool, int number);
    void run() override;
    void store(std::span<const TessalyBody> bodies);

    TessalyLine line;
    int maxbodies = mostBodies;
};

} // namespace qv
