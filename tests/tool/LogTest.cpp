#include "support/Capture.h"
#include "tool/FatalExit.h"
#include "tool/qv_ace_log.h"

#include <gmock/gmock.h>

#include <thread>

namespace qv::test {
namespace {

TEST(Log, TextIsNeverReadAsAFormat)
{
    LogCapture log;
    errno = EIO;
    logError("qv:%s and %d\n", "100%d %p %a", 7);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(log.text(), "qv:100%d %p %a and 7\n");
}

TEST(Log, EachFrontEndHasItsPriority)
{
    LogCapture log;
    log.showPriorities();
    logDebug("a\n");
    logInfo("b\n");
    logWarning("c\n");
    logError("d\n");
    EXPECT_THAT(log.text(), testing::MatchesRegex(".*LM_DEBUG@a\n.*LM_INFO@b\n.*LM_WARNING@c\n.*LM_ERROR@d\n"));
}

TEST(Log, LongMessageArrivesWholeUpToItsLimit)
{
    std::string message;
    for (int i = 0; message.size() < 10000; ++i)
        message += std::to_string(i);
    LogCapture log;
    logInfo("%s", message.c_str());
    EXPECT_EQ(log.text(), message.substr(0, 8191));
}

TEST(FatalExit, FromAWorkerRunsTheHookButNoDestructors)
{
    const auto failOnWorker = [] {
        std::atexit([] { _exit(99); });
        setFatalExitHook([] { std::cerr << "restored"; });
        std::thread([] { fatalExit(-1); }).join();
    };
    EXPECT_EXIT(failOnWorker(), testing::ExitedWithCode(255), "restored");
}

} // namespace
} // namespace qv::test
