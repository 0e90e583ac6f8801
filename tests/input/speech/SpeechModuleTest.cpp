#include "input/speech/SpeechModule.h"

#include "common/CallbackModule.h"
#include "support/Events.h"
#include "support/Rig.h"
#include "tool/Format.h"

#include <deque>

namespace qv::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Room {
    /// What the recogniser has yet to report, one at each poll.
    std::deque<std::string> utterances;
    // Keeps the last utterance after the queue has run empty; only the return value of Recognize()
    // tells whether it is new.
    std::string result;
    /// Makes the sets claim a result that is none of their commands.
    bool mishears = false;
    // Set by the constructor of the core and not owned. Nothing clears it when the core is
    // destroyed, so a test may use it only while the module is open.
    SpeechCoreBase* recogniser = nullptr;
    std::vector<std::string> calls;
};

struct StandInSet : SpeechSetBase {
    // Hands room.recogniser to the base class, so the core has to exist before any set is made.
    // That holds here because createSet() is a member of the core.
    StandInSet(const std::string& name, int id, Room& room) : SpeechSetBase(name, id, room.recogniser), room(room) {}

    bool GetRecognizedCommand(std::string& text) override
    {
        // The text is handed out even when the answer is false, so a caller must look at the
        // return value before using it.
        text = room.result;
        return room.mishears || IsCommand(text);
    }

    float weight(int index) const { return commands.at(index).weight; }

    Room& room;
};

struct StandInCore : SpeechCoreBase {
    explicit StandInCore(Room& room) : room(room) { room.recogniser = this; }
    // Logging from the destructor lets a test compare the moment the core dies with the calls made
    // on the voice.
    ~StandInCore() override { room.calls.push_back("core gone"); }

    bool Recognize() override
    {
        if (room.utterances.empty())
            return false;
        room.result = room.utterances.front();
        room.utterances.pop_front();
        return true;
    }

    std::unique_ptr<SpeechSetBase> createSet(const std::string& name, int setId) override
    {
        return std::make_unique<StandInSet>(name, setId, room);
    }

    Room& room;
};

struct StandInVoice : SpeechVoiceBase {
    explicit StandInVoice(Room& room) : room(room) {}

    void Initialize() override { room.calls.push_back("voice ready"); }
    void Destroy() override { room.calls.push_back("voice gone"); }
    void Speak(const std::string& text, bool flag) override { room.calls.push_back(text + (flag ? " 1" : " 0")); }

    Room& room;
};

struct StandInEngine : SpeechEngine {
    explicit StandInEngine(Room& room) : room(room) {}

    std::unique_ptr<SpeechCoreBase> createCore() override { return std::make_unique<StandInCore>(room); }
    std::unique_ptr<SpeechVoiceBase> createVoice() override { return std::make_unique<StandInVoice>(room); }

    Room& room;
};

// "stop" is in both sets under different ids, 8 and 3, so one utterance presses two buttons;
// "open" is known to the first set alone.
constexpr std::string_view twoSets = R"(
    <SpeechRecoConfig language="english">
      <Set id="m"><Command id="7" name="open"/><Command id="8" name="stop"/></Set>
      <Set id="t"><Command id="3" name="stop"/></Set>
    </SpeechRecoConfig>)";
// The menu source sits inside a Callback node, which gives a test a place to act while the event
// of that source is still passing through the graph.
constexpr std::string_view twoSources = R"(
    <Probe><Callback name="menu"><SpeechRecoSource set="m" name="menu"/></Callback>
           <SpeechRecoSource set="t" name="tools"/></Probe>)";

class Speech : public testing::Test, public Room {
protected:
    /// The events of one cycle, each as its button, set and command.
    std::vector<std::string> cycle()
    {
        rig.events().clear();
        // A fresh event supplies the earliest time that an event of this cycle may carry.
        const double before = Event().time;
        rig.cycle();

        std::vector<std::string> descriptions;
        for (const Event& event : rig.events()) {
            EXPECT_GE(event.time, before);
            // The name may be missing from an event, so it is looked up by pointer and shown as
            // "none" instead of being required like the other attributes.
            const auto* command = event.findAttribute<std::string>("commandName");
            descriptions.push_back(formatText("%d %lu:%s %ld:%s", event.getButton(),
                                              valueOf<unsigned long>(event, "speechSetId"),
                                              valueOf<std::string>(event, "speechSetName").c_str(),
                                              valueOf<long>(event, "commandId"), command ? command->c_str() : "none"));
        }
        return descriptions;
    }

    // Declared before the rig, so that it exists while the module is built and until the module is
    // gone.
    OutputCapture output;
    Rig rig;
    SpeechModule& module =
        rig.replaceModule("SpeechRecoConfig", std::make_unique<SpeechModule>(std::make_unique<StandInEngine>(*this)));
};

// Both "a" and "b" are read through sources named "menu", so they fill one set, number 1, while
// "empty" becomes set 2. Elements of any name count if their id matches, as Other does for "b".
TEST_F(Speech, FillsSetsFromTheElementsThatSourcesName)
{
    rig.load(R"(<SpeechRecoConfig language="german">
                  <Set id="a"><C id="0x10" name="open" weight="0.25"/><C name="close" weight=""/></Set>
                  <Set id="unused"><C name="never"/></Set>
                  <Set id="b"><C id="9" name="open"/></Set>
                  <Other id="b"><D name="save" weight="heavy"/></Other>
                </SpeechRecoConfig>)",
             R"(<SpeechRecoSource set="a" name="menu"/><SpeechRecoSource set="b" name="menu"/>
                <SpeechRecoSource set="c" name="empty"/>)");
    // "close" has no id and gets 2 as the second text of its set, and "save" gets 3 as the third.
    // The repeated "open" is logged with id 9 but not stored, as the lookups below show. An empty
    // weight reads as 1.00 and the word "heavy" as 0.00.
    EXPECT_EQ(output.text(), "SR: Language = 'german'\n"
                             "SR: ERROR: Invalid Language: 'german'\n"
                             "SR: Create SpeechSource, SpeechSetName = 'menu', SpeechSetId = 'a'\n"
                             "SR:  Register CommandId = 16, Command = 'open', Weight = 0.25\n"
                             "SR:  Register CommandId = 2, Command = 'close', Weight = 1.00\n"
                             "SR: Create SpeechSource, SpeechSetName = 'menu', SpeechSetId = 'b'\n"
                             "SR:  Register CommandId = 9, Command = 'open', Weight = 1.00\n"
                             "SR:  Register CommandId = 3, Command = 'save', Weight = 0.00\n"
                             "SR: Create SpeechSource, SpeechSetName = 'empty', SpeechSetId = 'c'\n");
    // The weight of the first "open" stays; the repeated one with 1.00 does not replace it.
    EXPECT_EQ(dynamic_cast<StandInSet&>(*recogniser->GetCommandSet(1)).weight(0), 0.25f);

    std::string text;
    EXPECT_TRUE(module.GetCommand(3, 1, text));
    EXPECT_EQ(text, "save");
    EXPECT_FALSE(module.GetCommand(9, 1, text));
    // Set 2 exists but holds no command, whereas set 3 does not exist. Only the latter logs the
    // error counted below.
    EXPECT_FALSE(module.GetCommand(16, 2, text));
    EXPECT_FALSE(module.GetCommand(16, 3, text));
    EXPECT_EQ(output.count("SR: ERROR: Invalid SpeechSet Id\n"), 1);
}

// A cycle that releases buttons takes no utterance from the queue. "stop" is pressed in cycle 1
// and released in cycle 2, "mumble" is used up silently in cycle 3, and "open" is pressed in cycle
// 4.
TEST_F(Speech, PressesAndReleasesOnConsecutiveCycles)
{
    rig.load(twoSets, twoSources);
    utterances = {"stop", "mumble", "open"};
    EXPECT_THAT(cycle(), ElementsAre("1 1:menu 8:stop", "1 2:tools 3:stop"));
    EXPECT_THAT(cycle(), ElementsAre("0 1:menu 8:stop", "0 2:tools 3:stop"));
    EXPECT_THAT(cycle(), IsEmpty());
    EXPECT_THAT(cycle(), ElementsAre("1 1:menu 7:open"));
    EXPECT_THAT(cycle(), ElementsAre("0 1:menu 7:open"));
    EXPECT_THAT(cycle(), IsEmpty());

    EXPECT_FALSE(output.contains("ERROR"));
    // Two pushes for "stop" and one for "open"; releases are not logged as pushes.
    EXPECT_EQ(output.count("::push"), 3);
    EXPECT_TRUE(output.contains(
        "SR: SpeechSource::push, SpeechSetId = '1', SpeechSetName = 'menu', CommandId = 7, Command = 'open'\n"));
}

TEST_F(Speech, UnknownTextDoesNotCarryTheNameOfAnEarlierCommand)
{
    rig.load(twoSets, twoSources);
    mishears = true;
    utterances = {"stop", "open"};
    cycle();
    cycle();
    // The second cycle only released "stop". In the third, the tools set accepts "open" without
    // knowing it, so its event has id -1 and no name, rather than the "stop" it reported before.
    EXPECT_THAT(cycle(), ElementsAre("1 1:menu 7:open", "1 2:tools -1:none"));
}

// A button already pressed when its set is removed must still be released, or it would stay down
// for whoever receives the events. After that the second "stop" reaches only the tools source.
TEST_F(Speech, SourceOfARemovedSetReleasesItsButtonAndFallsSilent)
{
    rig.load(twoSets, twoSources);
    utterances = {"stop", "stop"};
    cycle();
    recogniser->RemoveCommandSet("menu");
    EXPECT_THAT(cycle(), ElementsAre("0 1:menu 8:stop", "0 2:tools 3:stop"));
    EXPECT_THAT(cycle(), ElementsAre("1 2:tools 3:stop"));
}

TEST_F(Speech, NothingIsTouchedAfterCloseEvenWithinACycle)
{
    rig.load(twoSets, twoSources);
    module.Speak("hello", true);
    // The pointer travels as void*, so the cast must name exactly the type of the address passed
    // to setCallback(), here SpeechModule.
    const auto closeModule = [](CallbackNode&, Event&, void* speech) { static_cast<SpeechModule*>(speech)->close(); };
    rig.module<CallbackModule>("CallbackConfig").setCallback("menu", closeModule, &module);
    utterances = {"stop", "stop"};
    // The callback closes the module while the menu event is under way, so the tools source, whose
    // turn comes later in the same cycle, stays silent, and no release follows in the next cycle.
    EXPECT_THAT(cycle(), ElementsAre("1 1:menu 8:stop"));
    EXPECT_THAT(cycle(), IsEmpty());

    std::string text;
    EXPECT_FALSE(module.GetCommand(7, 1, text));
    module.Speak("too late", false);
    module.close();
    // The voice is destroyed before the core, each of them once although close() is called twice,
    // and the text spoken after closing never reaches the voice.
    EXPECT_THAT(calls, ElementsAre("voice ready", "hello 1", "voice gone", "core gone"));
}

TEST_F(Speech, RefusesASourceWithoutTheConfigurationElement)
{
    rig.load("", "<Probe><SpeechRecoSource set='m' name='menu'/></Probe>");
    EXPECT_TRUE(output.contains("SR: ERROR: SpeechRecoSource needs a SpeechRecoConfig element\n"));
    EXPECT_EQ(rig.probe().countChildren(), 0u);
}

} // namespace
} // namespace qv::test
