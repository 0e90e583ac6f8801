#include "MainLoop.h"

#include "support/Capture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// Counts its closes, and throws its name from the step that it is told to fail in.
class CountingModule : public Module {
public:
    CountingModule(std::string name, std::string failing) : name(std::move(name)), failing(std::move(failing)) {}

    void start() override { failIn("start"); }
    int stop() override
    {
        ++cycles;
        return cycles > 2;
    }
    void pushEvent() override { failIn("push"); }
    void close() override
    {
        ++closes;
        failIn("close");
    }

    int closes = 0;

private:
    void failIn(std::string_view step) const
    {
        if (step == failing)
            throw name + " failed in " + failing;
    }

    std::string name;
    std::string failing;
    int cycles = 0;
};

TEST(MainLoop, ClosesEveryModuleOnceWhereverItFails)
{
    for (const std::string failing : {"", "start", "push", "close"}) {
        OutputCapture errors(STDERR_FILENO);
        Context context;
        CountingModule first("first", ""), failer("second", failing), last("third", "");
        context.addModule("A", first);
        context.addModule("B", failer);
        context.addModule("C", last);

        EXPECT_EQ(runMainLoop(context), failing.empty()) << failing;
        for (const CountingModule* module : {&first, &failer, &last})
            EXPECT_EQ(module->closes, 1) << failing;
        EXPECT_EQ(errors.text(), failing.empty() ? "" : "second failed in " + failing + "\n");
    }
}

} // namespace
} // namespace qv::test
