/*
 * Forwards to ACE; the destructor stands here because unique_ptr must see the complete
 * ACE_Thread_Mutex.
 */
#include "core/Mutex.h"

#include <ace/Thread_Mutex.h>

namespace qv {

Mutex::Mutex() : mutex(std::make_unique<ACE_Thread_Mutex>()) {}

Mutex::~Mutex() = default;

void Mutex::lock()
{
    mutex->acquire();
}

void Mutex::unlock()
{
    mutex->release();
}

} // namespace qv
