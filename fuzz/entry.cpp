/*
 * Connects libFuzzer to the target's testOne(), after registering the attribute types once before
 * the first input.
 */
#include "Fuzz.h"
#include "Image.h"
#include "core/Event.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qv::Event::registerAllKnownTypes();
    qv::Image::registerAttributeType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qv::fuzz::testOne({data, size});
    return 0;
}
