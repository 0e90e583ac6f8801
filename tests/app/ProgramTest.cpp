#include "support/Program.h"

#include "support/Files.h"
#include "support/Rig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(Program, NeedsExactlyOneArgument)
{
    for (const auto& arguments : {std::vector<std::string>{}, {"a.xml", "b.xml"}}) {
        Program program(arguments);
        EXPECT_EQ(program.wait(), 1);
        EXPECT_EQ(program.output(), "Usage : " QV_PROGRAM " configfile\n");
    }
}

TEST(Program, ReportsItsProgressAndRunsOn)
{
    Program program({writeConfiguration("<TimeConfig sleep='10'/>", "<TestSource/>")});
    ASSERT_TRUE(program.waitForOutput("mainloop"));
    EXPECT_EQ(program.output(), "Context established.\nParsing complete.\n\nStarting mainloop !\n");
    EXPECT_TRUE(program.isRunning());
}

TEST(Program, FaultyConfigurationEndsItWithStatusOne)
{
    Program program({writeFile("faulty.xml", "<Q>")});
    EXPECT_EQ(program.wait(), 1);
    EXPECT_EQ(program.output(), "Context established.\n");
}

} // namespace
} // namespace qv::test
