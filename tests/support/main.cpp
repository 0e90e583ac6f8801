/*
 * Runs the tests of an executable, with a listener that gives each one a fresh scratch folder.
 */
#include "core/Event.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace {

class FreshScratchFolders final : public testing::EmptyTestEventListener {
public:
    explicit FreshScratchFolders(qv::test::ScratchDirectory& directory) : directory(directory) {}

    void OnTestStart(const testing::TestInfo&) override { directory.beginTest(); }
    void OnTestEnd(const testing::TestInfo&) override { directory.endTest(); }

private:
    qv::test::ScratchDirectory& directory;
};

} // namespace

int main(int argc, char** argv)
{
    // The child of a death test starts afresh, which is safe whatever threads the parent has.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Comes after the default above, so that a flag on the command line can still override it.
    testing::InitGoogleMock(&argc, argv);

    qv::test::ScratchDirectory scratch;
    // The listener list takes ownership and deletes the object. `scratch` is a local of main, so
    // it is there for the whole run.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshScratchFolders(scratch));
    setenv("QVROOT", QV_SOURCE_DIR, 1);
    qv::Event::registerAllKnownTypes();
    return RUN_ALL_TESTS();
}
