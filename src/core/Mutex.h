#pragma once

#include <memory>

class ACE_Thread_Mutex;

namespace qv {

/// ACE's thread mutex for use with std::lock_guard, without ACE's headers.
class Mutex {
public:
    Mutex();
    ~Mutex();

    void lock();
    void unlock();

private:
    std::unique_ptr<ACE_Thread_Mutex> mutex;
};

} // namespace qv
