#pragma once

#include "core/io/Bytes.h"

#include <cstdlib>

namespace qv::fuzz {

/// What each target defines. The program's attribute types are registered by then.
void testOne(Bytes input);

/// Stops the fuzzer on this input unless the property holds.
inline void require(bool property)
{
    if (!property)
        std::abort();
}

} // namespace qv::fuzz
