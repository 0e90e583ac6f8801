#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "input/speech/SpeechEngine.h"
#include "input/speech/SpeechSource.h"
#include "input/speech/SpeechVoiceModule.h"

#include <memory>
#include <string>
#include <vector>

namespace qv {

/// Makes "SpeechRecoSource" nodes, fills their command sets from "SpeechRecoConfig", and polls the recogniser on the
/// main thread. The sets and the voice exist from `init` to `close`.
class SpeechModule final : public Module, public NodeFactory {
public:
    /// Without a recogniser or a voice: the sources never emit.
    SpeechModule();
    explicit SpeechModule(std::unique_ptr<SpeechEngine> engine);

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void pushEvent() override;
    void close() override;

    /// The text of a command. An unknown set is reported.
    bool GetCommand(int commandId, int setId, std::string& text);
    void Speak(const std::string& text, bool flag);

    /// Null if there is no such set, or no longer.
    SpeechSetBase* findSet(int setId) { return core ? core->GetCommandSet(setId) : nullptr; }

private:
    void addCommands(SpeechSetBase& set, const std::string& elementId) const;

    std::unique_ptr<SpeechEngine> engine;
    std::unique_ptr<SpeechCoreBase> core;
    std::unique_ptr<SpeechVoiceModule> voice;
    ConfigNode* configuration = nullptr;
    std::vector<SpeechSource*> sources;
    std::vector<SpeechSource*> awaitingRelease;
};

} // namespace qv
