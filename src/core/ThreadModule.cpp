/*
 * Hands this module to the worker's thread, which calls the derived run; close waits for it.
 */
#include "core/ThreadModule.h"

namespace qv {

void ThreadModule::close()
{
    stopThread();
}

void ThreadModule::start()
{
    worker.start([this] { thread_func(this); });
}

void ThreadModule::thread_func(void* module)
{
    static_cast<ThreadModule*>(module)->run();
}

} // namespace qv
