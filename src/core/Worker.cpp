/*
 * Runs a stored body on one ACE thread and ends it through a stop signal. The body and the lowered
 * signal must be in place before the spawn, since the new thread may use them at once.
 */
#include "core/Worker.h"

#include "tool/FatalExit.h"
#include "tool/qv_ace_log.h"

#include <ace/Thread.h>

#include <cerrno>
#include <system_error>

namespace qv {

void Worker::start(std::function<void()> newBody)
{
    if (thread)
        return;
    body = std::move(newBody);
    signal.reset();

    // Spawned through ACE, because only then does the thread inherit the logger's output stream.
    ACE_thread_t id{};
    if (ACE_Thread::spawn(&Worker::runBody, this, THR_NEW_LWP | THR_JOINABLE, &id) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot start a thread");
    // Set only after a successful spawn, so that stop never joins a thread that failed to start.
    thread = id;
}

void Worker::stop()
{
    if (!thread)
        return;
    signal.raise();
    ACE_Thread::join(*thread);
    thread.reset();
    signal.reset();
}

void* Worker::runBody(void* worker)
{
    // An exception must not leave the thread's entry function.
    try {
        static_cast<Worker*>(worker)->body();
    } catch (const std::exception& error) {
        logError("qv:A worker thread failed: %s\n", error.what());
        fatalExit(1);
    }
    return nullptr;
}

} // namespace qv
