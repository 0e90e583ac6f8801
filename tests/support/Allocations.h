#pragma once

#include <cstddef>

namespace qv::test {

/// How often the calling thread has allocated so far.
std::size_t allocationCount();

std::size_t allocationsDuring(auto action)
{
    const std::size_t before = allocationCount();
    action();
    return allocationCount() - before;
}

} // namespace qv::test
