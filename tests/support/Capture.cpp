/*
 * Redirects log messages and descriptor output into memory for tests to search, and puts the
 * former targets back on destruction.
 */
#include "support/Capture.h"

#include "support/Files.h"

#include <ace/Log_Msg.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

namespace qv::test {
namespace {

void flushStandardStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
}

} // namespace

int occurrences(std::string_view text, std::string_view part)
{
    int count = 0;
    // Matches do not overlap, so "aa" occurs once in "aaa". The part must not be empty, as the
    // search advances by its length.
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

LoggerSettings::LoggerSettings()
    : stream(ACE_LOG_MSG->msg_ostream()), flags(ACE_LOG_MSG->flags()),
      priorities(ACE_LOG_MSG->priority_mask(ACE_Log_Msg::PROCESS))
{}

LoggerSettings::~LoggerSettings()
{
    ACE_LOG_MSG->msg_ostream(stream, false);
    // set_flags() only adds flags, so those that were not set before have to be cleared first.
    ACE_LOG_MSG->clr_flags(~flags);
    ACE_LOG_MSG->set_flags(flags);
    ACE_LOG_MSG->priority_mask(priorities, ACE_Log_Msg::PROCESS);
}

LogCapture::LogCapture()
{
    // Standard error stays on, for death tests to match and for the output of a failed test.
    ACE_LOG_MSG->msg_ostream(&stream, false);
    // The former settings are already saved, since members are initialised before this body runs.
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::OSTREAM);
}

LogCapture::~LogCapture() = default;

void LogCapture::showPriorities()
{
    ACE_LOG_MSG->set_flags(ACE_Log_Msg::VERBOSE_LITE);
}

std::string LogCapture::text() const
{
    const std::lock_guard lock(mutex);
    return collected;
}

std::streamsize LogCapture::xsputn(const char* bytes, std::streamsize count)
{
    // Workers may log at the same time as the test reads.
    const std::lock_guard lock(mutex);
    collected.append(bytes, count);
    return count;
}

OutputCapture::OutputCapture(int fd) : fd(fd), original(dup(fd)), file(memfd_create("capture", MFD_CLOEXEC))
{
    // Text buffered before the capture must still go to the original target.
    flushStandardStreams();
    fcntl(file.get(), F_SETFL, O_APPEND);
    dup2(file.get(), fd);
}

OutputCapture::~OutputCapture()
{
    // Reading the text first also flushes what is still buffered into the file; after the next
    // line it would reach the original descriptor instead.
    const std::string captured = text();
    dup2(original.get(), fd);
    if (testing::Test::HasFailure())
        std::cout << captured << std::flush;
}

std::string OutputCapture::text() const
{
    flushStandardStreams();
    // Opening the file anew gives the read its own position, so it does not disturb the writers.
    return readFile("/proc/self/fd/" + std::to_string(file.get()));
}

} // namespace qv::test
