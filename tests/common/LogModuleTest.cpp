#include "core/Worker.h"
#include "support/Files.h"
#include "support/Rig.h"
#include "tool/qv_ace_log.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

/// Applies the settings, logs at three priorities from a worker, and answers what that wrote to standard error.
std::string logUnder(const std::string& settings)
{
    Context context(1);
    context.parseConfiguration(writeConfiguration("<LogConfig " + settings + "/>", ""));
    const OutputCapture errors(STDERR_FILENO);
    Worker worker;
    worker.start([] {
        logDebug("debug\n");
        logInfo("info\n");
        logError("error\n");
    });
    worker.stop();
    return errors.text();
}

/// A LogConfig changes the logger for the rest of the process, so each test puts back what it found.
class LoggerRestoringTest : public testing::Test {
    const LoggerSettings found;
};

using LogModule = LoggerRestoringTest;

TEST_F(LogModule, SettingsChooseWhatReachesStandardError)
{
    // Each setting stays for the rest of the test, so the order matters.
    EXPECT_EQ(logUnder(""), "");
    EXPECT_EQ(logUnder("stderr='on' active='off'"), "");
    EXPECT_EQ(logUnder("stderr='on'"), "debug\ninfo\nerror\n");
    EXPECT_EQ(logUnder("stderr='on' level='info'"), "info\nerror\n");
    EXPECT_EQ(logUnder("stderr='on' level='error'"), "error\n");
    EXPECT_THAT(logUnder("stderr='on' verbose='lite'"), testing::MatchesRegex("[^@]*@LM_ERROR@error\n"));
    EXPECT_THAT(logUnder("stderr='on' verbose='full'"), testing::MatchesRegex("[^@]*@[^@]*@[0-9]+@LM_ERROR@error\n"));
}

TEST_F(LogModule, WorkersWriteToTheFileToo)
{
    const std::string path = writeFile("log.txt", "old\n");
    EXPECT_EQ(logUnder("file='on' filename='" + path + "'"), "");
    EXPECT_EQ(readFile(path), "qv:parsing tracker tree section\ndebug\ninfo\nerror\n");
}

TEST_F(LogModule, FileThatCannotBeOpenedIsReportedEvenWithStandardErrorOff)
{
    const OutputCapture errors(STDERR_FILENO);
    const Rig rig("<LogConfig file='on' filename='/no/such/log.txt'/>", "");
    EXPECT_TRUE(errors.contains("could not open log file /no/such/log.txt: No such file or directory\n"));
}

} // namespace
} // namespace qv::test
