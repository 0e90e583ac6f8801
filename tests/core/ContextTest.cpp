/*
 * Runs Context through its main loop, the closing and deletion of its modules, its file search,
 * and the factories and video users registered with it. Witness modules append each call to a
 * string that the test owns, so one comparison proves both which calls came and in what order. A
 * Witness also ends the loop, through the result of its stop().
 */
#include "core/Context.h"

#include "core/OSUtils.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

/// Notes each call in a shared trace, and asks to stop after so many cycles.
class Witness : public Module {
public:
    Witness(std::string name, std::string& trace, int cycles = -1) : name(std::move(name)), trace(trace), cycles(cycles)
    {}
    ~Witness() override { note("delete"); }

    void close() override { note("close"); }
    void pullEvent() override { note("pull"); }
    void pushEvent() override { note("push"); }
    void start() override { note("start"); }

    int stop() override
    {
        note("stop");
        // The comparison uses the value before the decrement: with 1, the first call sees 1 and
        // goes on, the second sees 0 and stops. The default of -1 only moves further away from
        // zero.
        return cycles-- == 0;
    }

private:
    void note(const char* call) { trace += name + '.' + call + ' '; }

    std::string name;
    // Must outlive the Witness, whose destructor still writes to it.
    std::string& trace;
    int cycles;
};

TEST(Context, LoopVisitsEveryModuleInByteOrderUntilOneSaysStop)
{
    std::string trace;
    Witness first("1", trace, 1), second("2", trace), removed("x", trace);
    Context context;
    context.addModule("FastTrak", second);
    context.addModule("FOB", first);
    context.addModule("Removed", removed);
    context.removeModule(removed);

    const double before = OSUtils::currentTime();
    context.run();
    EXPECT_GE(OSUtils::currentTime() - before, 1000);
    // In byte order 'O' comes before 'a', so FOB runs before FastTrak although it was added later.
    // In the last round module 2 is still asked after module 1 has said stop; then both are closed
    // without another push or pull.
    EXPECT_EQ(trace, "1.start 2.start 1.stop 2.stop 1.push 2.push 1.pull 2.pull 1.stop 2.stop 1.close 2.close ");
}

TEST(Context, ModuleThatFailsToCloseDoesNotKeepTheOthersOpen)
{
    struct Failing : Module {
        void close() override { throw std::string("stuck"); }
    } failing;
    std::string trace;
    Witness later("b", trace);
    Context context;
    context.addModule("a", failing);
    context.addModule("b", later);
    // The failing module sorts first, so "b" is closed after the exception was raised, and the
    // caller still receives that exception.
    EXPECT_THROW(context.close(), std::string);
    EXPECT_EQ(trace, "b.close ");
}

TEST(Context, RunAtRateTakesAPeriodForEachCycle)
{
    for (const double rate : {50.0, 0.0}) {
        std::string trace;
        Witness module("m", trace, 10);
        Context context;
        context.addModule("m", module);
        const double before = OSUtils::currentTime();
        context.runAtRate(rate);
        // A Witness with 10 lets ten cycles pass. At 50 per second each takes 20 ms, which adds
        // 200 to the basic 1000; 1199 leaves one for rounding.
        EXPECT_GE(OSUtils::currentTime() - before, rate > 0 ? 1199 : 1000);
    }
}

TEST(Context, DeletesEachModuleOnceAndOnlyWithBuiltInRegistration)
{
    std::string trace;
    auto* module = new Witness("m", trace);
    Context().addModule("a", *module);
    EXPECT_EQ(trace, "");
    {
        Context context(1);
        context.addModule("a", *module);
        // The same module under two names must be deleted once, not once per name.
        context.addModule("b", *module);
    }
    EXPECT_EQ(trace, "m.delete ");
}

TEST(Context, FindsFilesAlongTheSearchPath)
{
    const std::string inA = writeFile("a/data.txt", "");
    const std::string inB = writeFile("b/data.txt", "");
    Context context;
    const auto find = [&](const std::string& name) {
        std::string fullName = "untouched";
        const bool found = context.findFile(name, fullName);
        EXPECT_EQ(found, fullName != "untouched");
        return fullName;
    };

    context.addDirectoryLast(scratchPath("b"));
    context.parseConfiguration(writeFile("a/tracker.xml", "<Q><configuration/></Q>"));
    context.addDirectoryFirst(scratchPath("b"));
    // Directory a was never added by hand: parsing a file from it put it on the path. Its copy
    // wins even though b was added both last and first.
    EXPECT_EQ(find("data.txt"), inA);
    context.removeDirectory(scratchPath("a"));
    EXPECT_EQ(find("data.txt"), inB);
    EXPECT_EQ(find(inA), inA);
    // A leading slash makes the name absolute, so it is not looked up below b, which does hold a
    // data.txt.
    EXPECT_EQ(find("/data.txt"), "untouched");
    EXPECT_EQ(find(""), "untouched");
}

TEST(Context, FirstFactoryThatMakesANodeWins)
{
    struct Factory : NodeFactory {
        Node* createNode(const std::string&, StringTable&) override
        {
            ++asked;
            return new Made;
        }
        struct Made : Node {};
        int asked = 0;
    } a, b;
    StringTable attributes;
    attributes.put("size", 3);
    Context context;
    context.addFactory(a);
    context.addFactory(b);
    context.addFactory(a);
    EXPECT_EQ(context.createNode("Thing", attributes), nullptr);
    EXPECT_EQ(context.findNode("id"), nullptr);

    context.parseConfiguration(writeFile("empty.xml", "<Q><configuration/></Q>"));
    const Node* node = context.createNode("Thing", attributes);
    EXPECT_EQ(node->getType(), "Thing");
    EXPECT_EQ(node->get("size"), "3");
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(b.asked, 0);
    // One removal is enough for a factory that was added twice, so b is asked next.
    context.removeFactory(a);
    context.createNode("Thing", attributes);
    EXPECT_EQ(b.asked, 1);
}

TEST(Context, EachVideoUserGetsEachFrameOnce)
{
    struct User : VideoUser {
        MOCK_METHOD(void, newVideoFrame, (const unsigned char*, int, int, PIXEL_FORMAT), (override));
    } user;
    const unsigned char frame[6] = {};
    // Without Times() this demands exactly one call: registering twice counts once, and
    // unregistering once ends the delivery.
    EXPECT_CALL(user, newVideoFrame(frame, 2, 1, FORMAT_BGR));

    Context context;
    context.registerVideoUser(&user);
    context.registerVideoUser(&user);
    context.newVideoFrame(frame, 2, 1, FORMAT_BGR);
    context.unregisterVideoUser(&user);
    context.newVideoFrame(frame, 2, 1, FORMAT_BGR);
}

} // namespace
} // namespace qv::test
