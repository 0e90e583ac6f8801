/*
 * Sends events through two nested callback nodes and checks which attached function runs, in what
 * order, and that its change to the event reaches the probe. The attached function appends to the
 * string passed as data, so that string must outlive the sends.
 */
#include "common/CallbackModule.h"

#include "support/Rig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

void pressButton(CallbackNode& node, Event& event, void* data)
{
    *static_cast<std::string*>(data) += '[' + node.getCallbackName() + ']';
    ++event.getButton();
}

TEST(CallbackModule, LastFunctionAttachedSeesAndChangesTheEvent)
{
    Rig rig("", R"(<Probe><Callback name="outer"><Callback><Feed/></Callback></Callback></Probe>
                   <Callback name="outer"/>)");
    EXPECT_TRUE(rig.log.contains("Could not parse element Callback"));

    auto& callbacks = rig.module<CallbackModule>("CallbackConfig");
    std::string replaced, calls;
    callbacks.setCallback("outer", pressButton, &replaced);
    callbacks.setCallback("outer", pressButton, &calls);
    callbacks.setCallback("", pressButton, &calls);
    callbacks.setCallback("unknown", pressButton, &calls);
    rig.send(Event());
    callbacks.setCallback("", nullptr);
    rig.send(Event());

    EXPECT_EQ(replaced, "");
    // The inner callback runs before the outer one, giving the first event two increments; after
    // the detach, the second event gets one.
    EXPECT_EQ(calls, "[][outer][outer]");
    EXPECT_EQ(rig.events().at(0).getButton(), 2);
    EXPECT_EQ(rig.events().at(1).getButton(), 1);
}

} // namespace
} // namespace qv::test
