/*
 * Follows readings from a device thread to the graph. The thread changes its sources within an
 * update, the graph later passes the finished changes on, and the sources then emit them during a
 * cycle. The tests check that an update is not torn apart or repeated, that the thread ends with
 * its module, and that handing over needs neither the lock during emission nor new memory. The
 * last one covers an exception that leaves a thread.
 */
#include "core/DeviceModule.h"
#include "support/Allocations.h"
#include "support/Events.h"
#include "support/Rig.h"
#include "tool/qv_ace_log.h"

namespace qv::test {
namespace {

/// Counts as fast as it can, and writes each count to all its sources in one update.
class CounterModule final : public DeviceModule {
public:
    // The thread executes this class's run(), so it must end before the derived part of the object
    // is gone.
    ~CounterModule() override { stopThread(); }

    Node* createNode(const std::string& name, StringTable&) override
    {
        if (name != "CounterSource")
            return nullptr;
        auto* source = new DeviceSource;
        readings.add(*source);
        return source;
    }

private:
    void run() override
    {
        for (float count = 1; count <= 1000; ++count) {
            // The update is destroyed at the end of each pass, which lets the graph in between two
            // counts and leaves nothing locked during the pause below.
            HandOver::Update update(readings);
            for (DeviceSource* source : readings.sources())
                update.change(*source).setConfidence(count);
        }
        pause(Deadline::never());
        logInfo("counter stopped\n");
    }
};

void loadCounter(Rig& rig, const char* configuration)
{
    addNewModule<CounterModule>(rig.context, "CounterConfig");
    rig.load(configuration, "<Probe><CounterSource/><CounterSource/></Probe>");
    rig.start();
}

TEST(DeviceModule, UpdatesArriveWholeAndTheLastOneOnce)
{
    Rig rig;
    loadCounter(rig, "<CounterConfig/>");
    std::vector<Event>& events = rig.events();
    const Deadline deadline = patience;
    while ((events.empty() || events.back().getConfidence() < 1000) && !deadline.hasPassed())
        rig.cycle();
    rig.module("CounterConfig").close();
    EXPECT_TRUE(rig.log.contains("counter stopped\n"));
    // With the thread gone nothing new can arrive. If this cycle delivered the last update again,
    // the pair 1000 would follow 1000 and fail the strict comparison below.
    rig.cycle();

    // Both sources emit per update, so events come in pairs of equal counts. Counts may be skipped
    // when the thread is faster than the graph, but they must rise.
    ASSERT_EQ(events.size() % 2, 0u);
    float last = 0;
    for (std::size_t i = 0; i < events.size(); i += 2) {
        EXPECT_GT(events[i].getConfidence(), last);
        last = events[i].getConfidence();
        EXPECT_EQ(events[i + 1].getConfidence(), last);
    }
    EXPECT_EQ(last, 1000);
}

TEST(DeviceModule, ThreadRunsOnlyWhenConfiguredAndEndsWithItsModule)
{
    for (const std::string configuration : {"", "<CounterConfig/>"}) {
        Rig rig;
        loadCounter(rig, configuration.c_str());
        Module& module = rig.module("CounterConfig");
        rig.context.removeModule(module);
        delete &module;
        EXPECT_EQ(rig.log.contains("counter stopped\n"), !configuration.empty());
    }
}

TEST(HandOver, GraphWorksOnACopyOutsideTheLockWithoutAllocating)
{
    struct Meddler : DeviceSource {
        void emit() override
        {
            // Taking the lock here would hang if passOn() still held it while emitting.
            const HandOver::Update wouldDeadlock(*handOver);
            seen = event.getConfidence();
            // If this change reached the shared reading, the next count would go from -1 to 0 and
            // the test would not see 3.
            event.setConfidence(-1);
        }
        HandOver* handOver = nullptr;
        float seen = 0;
    } source;
    HandOver handOver;
    source.handOver = &handOver;
    handOver.add(source);

    const auto countUp = [&] {
        ++HandOver::Update(handOver).change(source).getConfidence();
        handOver.passOn();
    };
    // The first round may still allocate, so it stays outside the measurement.
    countUp();
    EXPECT_EQ(allocationsDuring(countUp), 0u);
    EXPECT_EQ(source.seen, 3);
}

TEST(Worker, ExceptionEndsTheProcessWithItsMessage)
{
    const auto fail = [] {
        Worker worker;
        worker.start([] { throw std::runtime_error("out of luck"); });
    };
    EXPECT_EXIT(fail(), testing::ExitedWithCode(1), "out of luck");
}

} // namespace
} // namespace qv::test
