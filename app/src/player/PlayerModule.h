#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "player/PlayerSource.h"

namespace qv {

/// Makes "PlayerSource" nodes and lets each play one record in every cycle. Their pauses hold the main loop up.
class PlayerModule final : public Module, public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void pushEvent() override;
    /// 1 once a source has been configured without a file.
    int stop() override { return lacksFile; }

private:
    std::vector<PlayerSource*> sources;
    bool lacksFile = false;
};

} // namespace qv
