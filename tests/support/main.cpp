#include "core/Event.h"
#include "support/Files.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // The child of a death test starts afresh, which is safe whatever threads the parent has.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleMock(&argc, argv);

    const qv::test::ScratchDirectory scratch;
    setenv("QVROOT", QV_SOURCE_DIR, 1);
    qv::Event::registerAllKnownTypes();
    return RUN_ALL_TESTS();
}
