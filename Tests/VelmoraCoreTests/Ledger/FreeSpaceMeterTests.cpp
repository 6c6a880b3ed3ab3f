/*
 * Runs FreeSpaceMeter against a scripted reader and a recording sleeper, so that settling takes no
 * real time and its waits, its number of reads and the reading it keeps can be checked exactly. A
 * typical test builds a before and after measurement, lets settle() work through the script and
 * looks at the settled reading. Cancellation is tested by requesting a stop from inside a wait.
 * The closing tests cover the derived figures and their JSON form, then the real system reader and
 * sleeper.
 */
#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Ledger/FreeSpaceMeter.hpp"
#include "LedgerFixtures.hpp"

namespace velmora {
namespace {

using test::MB;
using test::reading;

// A meter whose reader answers from a script (absent once it runs out) and
// whose sleeper records each wait and returns at once.
struct ScriptedMeter {
    // An absent entry placed in the middle of the script stands for one failed read.
    std::deque<std::optional<FreeSpaceReading>> script;
    std::vector<double> waits;
    int reads = 0;
    std::function<void(std::size_t)> onWait;  // called with the wait's index

    // Both callbacks capture this, so the ScriptedMeter must outlive the meter and must not be
    // moved while it is in use.
    FreeSpaceMeter meter() {
        return FreeSpaceMeter(
            [this]() -> std::optional<FreeSpaceReading> {
                ++reads;
                if (script.empty()) return std::nullopt;
                auto next = script.front();
                script.pop_front();
                return next;
            },
            [this](double seconds, std::stop_token) {
                waits.push_back(seconds);
                // The wait is stored before the hook runs, so size() - 1 is the index of the wait
                // now under way, 0 for the first.
                if (onWait) onWait(waits.size() - 1);
            });
    }
};

FreeSpaceMeasurement afterRun(std::int64_t before, std::int64_t after) {
    // The seconds 0 and 1 let a test tell the after reading from a scripted one with the same byte
    // count.
    return FreeSpaceMeasurement{reading(before, 0), reading(after, 1), std::nullopt};
}

TEST(FreeSpaceMeter, KeepsReadingWhileFreeSpaceRisesBySteps) {
    ScriptedMeter scripted;
    for (int i = 1; i <= 9; ++i) scripted.script.push_back(reading(1000 * MB + i * 200 * MB, 10 + i));
    const auto settled = scripted.meter().settle(afterRun(500 * MB, 1000 * MB));
    // Each step is 200 MB, above the 100 MB that ends a settle, so here the settle ends at its
    // limit: one wait of 5 seconds and six of 2.5, 20 seconds in all. Two of the nine scripted
    // readings stay unread.
    EXPECT_EQ(scripted.waits, (std::vector<double>{5.0, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(scripted.reads, 7);
    ASSERT_TRUE(settled.settled);
    EXPECT_EQ(*settled.settled, reading(1000 * MB + 7 * 200 * MB, 17));
    // The seventh reading is 1,000 + 7 * 200 = 2,400 MB; less the 500 MB from before the run that
    // is 1,900 MB.
    EXPECT_EQ(settled.gainBytes(), 1900 * MB);
    EXPECT_FALSE(settled.isSettling());
}

TEST(FreeSpaceMeter, EachStepComparesTwoConsecutiveReadings) {
    // The step is measured from the previous reading, not from the after reading. In 1500, 2000,
    // 2050 the steps are 500, 500 and 50 MB, so the third read ends it although free space is
    // 1,050 MB above the start. In 1500, 1400 the last step is negative and ends it too.
    const struct {
        const char* name;
        std::vector<std::int64_t> readings;  // after the after reading of 1,000 MB
        int reads;
        std::int64_t settled;
    } cases[] = {
        {"a rise of exactly 100 MB stops", {1100 * MB}, 1, 1100 * MB},
        {"one byte more goes on", {1100 * MB + 1, 1150 * MB}, 2, 1150 * MB},
        {"a fall stops at once with the lower reading", {900 * MB}, 1, 900 * MB},
        {"a later small step stops", {1500 * MB, 2000 * MB, 2050 * MB}, 3, 2050 * MB},
        {"a later fall stops", {1500 * MB, 1400 * MB}, 2, 1400 * MB},
    };
    for (const auto& c : cases) {
        ScriptedMeter scripted;
        for (auto bytes : c.readings) scripted.script.push_back(reading(bytes, 9));
        // A settle that read once too often would pick this up and miss both the expected count
        // and the expected figure.
        scripted.script.push_back(reading(9999 * MB, 99));  // never asked for
        const auto settled = scripted.meter().settle(afterRun(0, 1000 * MB));
        EXPECT_EQ(scripted.reads, c.reads) << c.name;
        EXPECT_EQ(settled.settled->availableBytes, c.settled) << c.name;
    }
}

TEST(FreeSpaceMeter, AFailedReadingKeepsTheLastGoodOne) {
    ScriptedMeter first;
    first.script = {std::nullopt};
    // The settled reading is filled in even when no read succeeded: the after reading, second 1,
    // is carried over.
    EXPECT_EQ(first.meter().settle(afterRun(0, 800 * MB)).settled, reading(800 * MB, 1));

    ScriptedMeter later;
    later.script = {reading(1000 * MB, 5), std::nullopt};
    EXPECT_EQ(later.meter().settle(afterRun(0, 800 * MB)).settled, reading(1000 * MB, 5));
}

TEST(FreeSpaceMeter, CancellingDuringTheFirstWaitKeepsTheAfterReading) {
    std::stop_source stop;
    ScriptedMeter scripted;
    scripted.script = {reading(5000 * MB, 5)};
    // The stop arrives while the sleeper is running, so settle() has to look at the token after
    // the wait and before the next read; the zero reads below prove that order.
    scripted.onWait = [&](std::size_t) { stop.request_stop(); };
    const auto settled = scripted.meter().settle(afterRun(0, 800 * MB), stop.get_token());
    EXPECT_EQ(settled.settled, reading(800 * MB, 1));
    EXPECT_EQ(scripted.reads, 0);
    EXPECT_EQ(scripted.waits.size(), 1u);

    // Settling again starts from the earlier settled reading.
    std::stop_source again;
    ScriptedMeter second;
    second.onWait = [&](std::size_t) { again.request_stop(); };
    auto measured = afterRun(0, 800 * MB);
    // With a settled reading already present, the result must be these 900 MB and not the after
    // reading's 800 MB.
    measured.settled = reading(900 * MB, 3);
    EXPECT_EQ(second.meter().settle(measured, again.get_token()).settled, reading(900 * MB, 3));
}

TEST(FreeSpaceMeter, CancellingDuringAFollowUpKeepsTheCurrentReading) {
    std::stop_source stop;
    ScriptedMeter scripted;
    scripted.script = {reading(2000 * MB, 5), reading(3000 * MB, 7), reading(4000 * MB, 9)};
    scripted.onWait = [&](std::size_t index) {
        // Index 2 is the third wait. By then 2,000 and 3,000 MB have been read, both steps large
        // enough to go on, and the 4,000 MB reading must stay unread.
        if (index == 2) stop.request_stop();
    };
    const auto settled = scripted.meter().settle(afterRun(0, 1000 * MB), stop.get_token());
    EXPECT_EQ(settled.settled, reading(3000 * MB, 7));
    EXPECT_EQ(scripted.reads, 2);
}

TEST(FreeSpaceMeter, FinishAndSettleWithoutAnAfterReading) {
    ScriptedMeter failing;
    // With a before reading alone there is no gain to state, and the measurement does not count as
    // settling yet.
    const FreeSpaceMeasurement started{reading(700 * MB), std::nullopt, std::nullopt};
    EXPECT_EQ(started.gainBytes(), std::nullopt);
    EXPECT_FALSE(started.isSettling());
    const auto finished = failing.meter().finish(started);
    // The script is empty, so the read in finish() fails and the before reading stands in for the
    // after one. The gain is then 0 rather than absent.
    EXPECT_EQ(finished.after, started.before);
    EXPECT_EQ(finished.gainBytes(), 0);
    EXPECT_TRUE(finished.isSettling());

    ScriptedMeter scripted;
    scripted.script = {reading(750 * MB, 2), reading(760 * MB, 8)};
    // settle() first takes the missing after reading (750 MB) and then settles from it. The step
    // to 760 MB is only 10 MB, so one follow-up read is enough.
    const auto settled = scripted.meter().settle(started);
    EXPECT_EQ(settled.after, reading(750 * MB, 2));
    EXPECT_EQ(settled.settled, reading(760 * MB, 8));
    EXPECT_EQ(settled.gainBytes(), 60 * MB);
}

TEST(FreeSpaceMeasurement, DerivedValues) {
    FreeSpaceMeasurement m{reading(900 * MB), reading(800 * MB, 1), std::nullopt};
    EXPECT_EQ(m.gainBytes(), -100 * MB);
    // Comparing addresses shows that latest() refers into the measurement itself, so its result
    // must not be used after m is gone.
    EXPECT_EQ(&m.latest(), &*m.after);

    FreeSpaceReading purgeable{1000, 400, test::at(0)};
    // 1000 available less 400 raw leaves 600. A missing raw figure, or one above the available
    // figure such as 1200, gives 0 and never a negative amount.
    EXPECT_EQ(purgeable.purgeableBytes(), 600);
    EXPECT_EQ((FreeSpaceReading{1000, std::nullopt, test::at(0)}.purgeableBytes()), 0);
    EXPECT_EQ((FreeSpaceReading{1000, 1200, test::at(0)}.purgeableBytes()), 0);
    const FreeSpaceMeasurement fromBefore{purgeable, FreeSpaceReading{1000, std::nullopt, test::at(1)},
                                          std::nullopt};
    // The after reading has no raw figure, so the 600 comes from the before reading.
    EXPECT_EQ(fromBefore.purgeableBytes(), 600);

    // An absent raw figure is not equal to a present one, even where both give 0 purgeable bytes.
    EXPECT_NE(FreeSpaceReading({1, std::nullopt, test::at(0)}), FreeSpaceReading({1, 1, test::at(0)}));
    const FreeSpaceReading back = FreeSpaceReading::fromJSON(purgeable.toJSON());
    EXPECT_EQ(back, purgeable);
    EXPECT_EQ(
        FreeSpaceReading::fromJSON(FreeSpaceReading{5, std::nullopt, test::at(3)}.toJSON()).rawAvailableBytes,
        std::nullopt);
}

TEST(FreeSpaceMeter, SystemReaderReadsTheHomeFolderVolume) {
    test::TempHome home;
    const auto read = FreeSpaceMeter::system().read();
    ASSERT_TRUE(read);
    EXPECT_GE(read->availableBytes, 0);
    // The plain figure is the same as the important one: nothing is purgeable.
    EXPECT_EQ(read->rawAvailableBytes, read->availableBytes);
    EXPECT_EQ(read->purgeableBytes(), 0);
}

TEST(FreeSpaceMeter, SystemSleeperReturnsWhenCancelled) {
    const auto sleep = FreeSpaceMeter::systemSleeper();
    // A default token can never be stopped, so only the negative wait can make this call return.
    sleep(-3, {});  // a negative wait is none
    // An hour's wait that the stop must end; a sleeper that misses the stop
    // fails the test after 20 seconds instead of holding it for the hour.
    std::stop_source stop;
    // Shared with the thread because a detached sleeper may outlive this test and would still call
    // set_value().
    auto done = std::make_shared<std::promise<void>>();
    auto returned = done->get_future();
    std::thread sleeper([sleep, token = stop.get_token(), done] {
        sleep(3600, token);
        done->set_value();
    });
    // The stop may come before the thread has begun its wait, so the sleeper must also return for
    // a token that is already stopped.
    stop.request_stop();
    const bool ended = returned.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (ended) {
        sleeper.join();
    } else {
        sleeper.detach();  // it owns copies of all it uses
    }
    EXPECT_TRUE(ended) << "the sleeper did not return when stopped";
}

}  // namespace
}  // namespace velmora
