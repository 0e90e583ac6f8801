#pragma once

#include "core/io/FileDescriptor.h"

#include <mutex>
#include <ostream>
#include <string>

namespace qv::test {

/// How often the part occurs in the text.
int occurrences(std::string_view text, std::string_view part);

/// The logger's flags, its priorities for the process and this thread's output stream, put back when this goes. A
/// stream that the logger owns by then is deleted.
class LoggerSettings {
public:
    LoggerSettings();
    LoggerSettings(const LoggerSettings&) = delete;
    ~LoggerSettings();

private:
    std::ostream* stream;
    unsigned long flags;
    unsigned long priorities;
};

/// Collects what this thread, and every worker that it starts from now on, logs. It must outlive those workers.
class LogCapture : private std::streambuf {
public:
    LogCapture();
    ~LogCapture() override;

    /// From now on each message comes after its priority, as in "…@LM_ERROR@qv:text\n".
    void showPriorities();

    std::string text() const;
    bool contains(std::string_view part) const { return count(part) > 0; }
    int count(std::string_view part) const { return occurrences(text(), part); }

private:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

    mutable std::mutex mutex;
    std::string collected;
    std::ostream stream{this};
    /// Last, so that the logger lets go of the stream before it is destroyed.
    LoggerSettings previous;
};

/// Collects what any thread writes to standard output, or to another descriptor. If the test has failed by the end,
/// the text is written out after all, since GoogleTest's own messages are in it.
class OutputCapture {
public:
    explicit OutputCapture(int fd = STDOUT_FILENO);
    OutputCapture(const OutputCapture&) = delete;
    ~OutputCapture();

    std::string text() const;
    bool contains(std::string_view part) const { return count(part) > 0; }
    int count(std::string_view part) const { return occurrences(text(), part); }

private:
    int fd;
    FileDescriptor original;
    FileDescriptor file;
};

} // namespace qv::test
