#include "tool/FatalExit.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>

namespace qv {
namespace {

std::atomic<void (*)()> exitHook{nullptr};

} // namespace

void fatalExit(int status)
{
    // Never released: of several threads that fail at once, the first decides the status.
    static std::mutex exiting;
    exiting.lock();

    if (auto* hook = exitHook.load())
        hook();
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void setFatalExitHook(void (*hook)())
{
    exitHook = hook;
}

} // namespace qv
