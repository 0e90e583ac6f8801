/*
 * Exercises the command sets and the core that owns them directly, without a module or an engine.
 * The first test covers the commands in one set; the others follow sets through creation, lookup,
 * removal and reset. Calls on the core are framed by Initialize() and Reset(), outside of which it
 * gives no sets.
 */
#include "input/speech/SpeechCoreBase.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Texts are unique within a set but ids are not. The second "open" is dropped together with its id
// 8, while "load" may share id 7. An id of -1 asks the set to choose one, which is 2 for the
// second text kept.
TEST(SpeechSet, KeepsEachTextOnceAndFindsTheFirstOfAnId)
{
    SpeechSetBase set("menu", 1, nullptr);
    set.AddCommand("open", 7, 1);
    set.AddCommand("open", 8, 1);
    set.AddCommand("close", -1, 1);
    set.AddCommand("load", 7, 1);
    EXPECT_FALSE(set.IsCommand(8));
    EXPECT_EQ(set.GetCommandId("close"), 2);
    EXPECT_EQ(set.GetCommandId("quit"), -1);

    std::string text;
    // RemoveCommand(7) drops only the first match, so id 7 leads to "open", then to "load", then
    // to nothing, and a failed lookup also clears the text left by the round before.
    for (const char* expected : {"open", "load", ""}) {
        EXPECT_EQ(set.GetCommand(7, text), *expected != 0);
        EXPECT_EQ(text, expected);
        set.RemoveCommand(7);
    }

    set.RemoveCommand("quit");
    EXPECT_TRUE(set.IsCommand("close"));
    set.RemoveCommand("close");
    EXPECT_FALSE(set.IsCommand(2));
}

TEST(SpeechCore, NumbersFindsAndRemovesSets)
{
    SpeechCoreBase core;
    core.Initialize();
    EXPECT_EQ(core.GetCommandSet("menu", false), nullptr);
    SpeechSetBase* menu = core.GetCommandSet("menu", true);
    SpeechSetBase* tools = core.GetCommandSet("tools", true);
    EXPECT_EQ(core.GetCommandSet("menu", true), menu);
    EXPECT_EQ(core.GetCommandSet(2), tools);

    menu->AddCommand("stop", 5, 1);
    tools->AddCommand("stop", 5, 1);
    EXPECT_EQ(core.FindCommandSet("go", false), nullptr);
    menu->Deactivate();
    // A deactivated set is passed over only when active sets are asked for; otherwise the earlier
    // set, menu, still wins.
    for (const bool activeOnly : {false, true}) {
        EXPECT_EQ(core.FindCommandSet(5, activeOnly), activeOnly ? tools : menu);
        EXPECT_EQ(core.FindCommandSet("stop", activeOnly), activeOnly ? tools : menu);
    }
    menu->Activate();
    EXPECT_EQ(core.FindCommandSet(5, true), menu);

    EXPECT_EQ(core.GetCommandSet("views", true)->GetId(), 3);
    core.RemoveCommandSet(menu->GetName());
    EXPECT_EQ(core.FindCommandSet(5, false), tools);
    core.RemoveCommandSet(2);
    EXPECT_EQ(core.FindCommandSet(5, false), nullptr);
    // Numbers are not reused after removal: the new "menu" follows 1, 2 and 3.
    EXPECT_EQ(core.GetCommandSet("menu", true)->GetId(), 4);
}

/// Notes the ids of its sets as they are deleted.
struct WatchedCore : SpeechCoreBase {
    struct Set : SpeechSetBase {
        using SpeechSetBase::SpeechSetBase;
        // The cast is valid only because createSet() passes its own WatchedCore to each set.
        ~Set() override { static_cast<WatchedCore*>(core)->deleted.push_back(GetId()); }
    };

    // Sets write to the deleted list as they die. That list is gone by the time the base
    // destructor runs, so they have to be destroyed here.
    ~WatchedCore() override { Destroy(); }

    std::unique_ptr<SpeechSetBase> createSet(const std::string& name, int setId) override
    {
        if (name == "huge")
            throw std::bad_alloc();
        return std::make_unique<Set>(name, setId, this);
    }

    std::vector<int> deleted;
};

TEST(SpeechCore, AnswersOnlyWhileInitialisedAndStartsAfresh)
{
    WatchedCore core;
    EXPECT_EQ(core.GetCommandSet("menu", true), nullptr);
    core.Initialize();
    core.GetCommandSet("menu", true)->AddCommand("stop", 5, 1);
    core.GetCommandSet("tools", true);

    core.Reset();
    EXPECT_EQ(core.GetCommandSet(1), nullptr);
    EXPECT_EQ(core.FindCommandSet(5, false), nullptr);
    core.RemoveCommandSet(1);
    core.Initialize();
    // Sets go in reverse order of creation, and numbering starts again at 1 afterwards.
    EXPECT_EQ(core.deleted, (std::vector{2, 1}));
    EXPECT_EQ(core.GetCommandSet("tools", true)->GetId(), 1);
    // The std::bad_alloc from createSet() must reach the caller as a C string.
    EXPECT_THROW(core.GetCommandSet("huge", true), const char*);
}

} // namespace
} // namespace qv::test
