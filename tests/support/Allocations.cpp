/*
 * Counts allocations for each thread separately, through the sanitizer's malloc hook or, without a
 * sanitizer, through a replaced global operator new.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

} // namespace

std::size_t qv::test::allocationCount()
{
    return allocations;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// Replacing the operators would switch some of the sanitizers' checks off.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t)
{
    ++allocations;
}

#else

// Array new is counted as well, because its default form calls this one. The operators below must
// use free() to match malloc().
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#endif
