/*
 * Connects a speech recogniser to the node graph. init makes the core and the voice, createNode
 * ties a source to a command set and fills that set from the configuration, and pushEvent, called
 * repeatedly, turns recognition results into button events. Sources reach their set by id through
 * findSet, so they cope with a set or a core that is gone. After close the module answers lookups
 * with null and neither polls nor speaks.
 */
#include "input/speech/SpeechModule.h"

#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <utility>

namespace qv {
namespace {

constexpr float defaultWeight = 1;

// Its core is a working registry, so nodes and command sets can still be created, but Recognize
// answers false and pushEvent therefore emits nothing.
class AbsentEngine final : public SpeechEngine {
public:
    std::unique_ptr<SpeechCoreBase> createCore() override
    {
        logWarning("qv:SpeechModule has no recogniser, so its sources stay silent\n");
        return std::make_unique<SpeechCoreBase>();
    }

    std::unique_ptr<SpeechVoiceBase> createVoice() override { return std::make_unique<SpeechVoiceBase>(); }
};

// Without an id, the command gets the set's size plus 1, so the third one gets 3. A missing weight
// means 1, while one that is present but unreadable means 0. AddCommand ignores a text that the
// set already has, even though it is printed here.
void addCommand(SpeechSetBase& set, const StringTable& command)
{
    const int id = command.getInt("id").value_or(set.GetDefaultCommandId());
    const std::string& text = command.get("name");
    const float weight = command.get("weight").empty() ? defaultWeight : command.getFloat("weight").value_or(0);
    print("SR:  Register CommandId = %i, Command = '%s', Weight = %.2f\n", id, text.c_str(), weight);
    set.AddCommand(text, id, weight);
}

} // namespace

SpeechModule::SpeechModule() : SpeechModule(std::make_unique<AbsentEngine>()) {}

SpeechModule::SpeechModule(std::unique_ptr<SpeechEngine> engine) : engine(std::move(engine)) {}

void SpeechModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    // Kept as a plain pointer and read again in createNode, so the tree must still exist when
    // nodes are made.
    configuration = localTree;

    const std::string& language = attributes.get("language");
    print("SR: Language = '%s'\n", language.c_str());
    core = engine->createCore();
    // Another language is reported, but the core is set up all the same.
    if (language != "english")
        print("SR: ERROR: Invalid Language: '%s'\n", language.c_str());
    core->Initialize();
    voice = std::make_unique<SpeechVoiceModule>(engine->createVoice());
}

Node* SpeechModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "SpeechRecoSource")
        return nullptr;

    const std::string& elementId = attributes.get("set");
    const std::string& setName = attributes.get("name");
    print("SR: Create SpeechSource, SpeechSetName = '%s', SpeechSetId = '%s'\n", setName.c_str(), elementId.c_str());
    // Sources with the same name share one set, to which each adds the commands of its own
    // configuration element.
    SpeechSetBase* set = core ? core->GetCommandSet(setName, true) : nullptr;
    if (!set) {
        printText("SR: ERROR: SpeechRecoSource needs a SpeechRecoConfig element\n");
        return nullptr;
    }

    addCommands(*set, elementId);
    // The pointer is kept and used in later polls, so the node has to live as long as the module
    // polls.
    return sources.emplace_back(new SpeechSource(*this, *set));
}

// Several elements may carry the same id; the commands of all of them are added, in document
// order.
void SpeechModule::addCommands(SpeechSetBase& set, const std::string& elementId) const
{
    for (unsigned i = 0; configuration && i < configuration->countChildren(); ++i) {
        ConfigNode& element = *configuration->getChild(i);
        if (element.getAttributes().get("id") == elementId)
            for (unsigned k = 0; k < element.countChildren(); ++k)
                addCommand(set, element.getChild(k)->getAttributes());
    }
}

void SpeechModule::pushEvent()
{
    if (!core)
        return;

    // Press and release fall into different calls: one call recognises and presses, the next
    // releases, and the one after that asks the recogniser again. No result is fetched while a
    // release is due.
    if (!awaitingRelease.empty()) {
        // The list is emptied before the callbacks run, so the loop works on a list of its own.
        for (SpeechSource* source : std::exchange(awaitingRelease, {}))
            source->push2();
    } else if (core->Recognize()) {
        // By index, because a callback in the graph may create a source.
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (sources[i]->push())
                awaitingRelease.push_back(sources[i]);
    }
}

// The engine stays, as it must outlive the voice and the core that it made.
void SpeechModule::close()
{
    voice.reset();
    core.reset();
}

// For an unknown set the text is left as it was; for an unknown command in a known set it is
// emptied.
bool SpeechModule::GetCommand(int commandId, int setId, std::string& text)
{
    const SpeechSetBase* set = findSet(setId);
    if (!set) {
        printText("SR: ERROR: Invalid SpeechSet Id\n");
        return false;
    }
    return set->GetCommand(commandId, text);
}

void SpeechModule::Speak(const std::string& text, bool flag)
{
    if (voice)
        voice->Speak(text, flag);
}

} // namespace qv
