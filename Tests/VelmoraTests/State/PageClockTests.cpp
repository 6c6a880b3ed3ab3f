// A page's played time on a test clock: a pause banks what was played,
// capped at the page's length; a resume schedules one call for the rest; a
// moment before the run began counts nothing; every pause, resume, restart
// and reset drops the pending call, so at most one waits.
#include <chrono>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "State/PageClock.hpp"

namespace velmora::test {

using namespace std::chrono_literals;

// The test clock and the end counter are members shared by all tests, and init puts both back
// before each one. Time moves only when a test advances the clock.
class PageClockTests : public QObject {
    Q_OBJECT

    TestClock testClock;
    // How often the end callback has run.
    int ends = 0;

    // Builds a page of 3.5 seconds whose time source turns the test clock's milliseconds into
    // seconds. The callbacks capture the test object and not the local clock, so they stay valid
    // once the clock is returned.
    PageClock make() {
        PageClock clock(3.5, testClock.schedule(), [this] { return testClock.now().count() / 1000.0; });
        clock.setOnEnd([this] { ++ends; });
        return clock;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function, so make always takes its schedule from a new
    // test clock.
    void init() {
        testClock = TestClock();
        ends = 0;
    }

    void aPauseBanksThePlayedTimeCapped() {
        PageClock clock = make();
        clock.resume();
        testClock.advance(1200ms);
        QCOMPARE(clock.played(), 1.2);
        clock.pause();
        QCOMPARE(clock.banked(), 1.2);
        QVERIFY(!clock.running());
        testClock.advance(10s);
        QCOMPARE(clock.played(), 1.2);
        QCOMPARE(ends, 0);

        clock.resume();
        // With 1.2 seconds banked 2.3 remain, so the end falls inside these 9 seconds, and the
        // played time stops at 3.5 instead of reaching 10.2.
        testClock.advance(9s);  // the end passes while the page runs on
        QCOMPARE(ends, 1);
        QCOMPARE(clock.played(), 3.5);
        clock.pause();
        QCOMPARE(clock.banked(), 3.5);
    }

    void aResumeSchedulesOneCallForTheRest() {
        PageClock clock = make();
        clock.resume();
        testClock.advance(1200ms);
        clock.pause();
        testClock.advance(5s);
        clock.resume();
        QCOMPARE(testClock.alive(), std::size_t{1});
        // The rest is 3.5 - 1.2 = 2.3 seconds; the 5 seconds of pause do not count. One
        // millisecond short of it the end must not have come.
        testClock.advance(2299ms);
        QCOMPARE(ends, 0);
        testClock.advance(1ms);
        QCOMPARE(ends, 1);
        QCOMPARE(testClock.alive(), std::size_t{0});
        QVERIFY(!clock.pending());
    }

    void aMomentBeforeTheRunCountsNothing() {
        PageClock clock = make();
        clock.resume();
        testClock.advance(1s);
        clock.pause();
        testClock.advance(1s);
        clock.resume();
        const double resumedAt = *clock.resumedAt();
        // One second is banked. Half a second before the resume would give 1.0 - 0.5 if it were
        // subtracted, but the run's share is held at 0.
        QCOMPARE(clock.played(resumedAt - 0.5), 1.0);
        QCOMPARE(clock.played(resumedAt + 0.5), 1.5);
    }

    void everyChangeDropsThePendingCall() {
        PageClock clock = make();
        clock.resume();
        testClock.advance(1s);
        // Resuming a running page and restarting it each schedule a call, so without dropping the
        // earlier ones three would wait here.
        clock.resume();
        clock.restart();
        QCOMPARE(testClock.alive(), std::size_t{1});
        QCOMPARE(clock.played(), 0.0);
        clock.pause();
        QCOMPARE(testClock.alive(), std::size_t{0});
        clock.resume();
        clock.reset();
        QCOMPARE(testClock.alive(), std::size_t{0});
        QCOMPARE(clock.banked(), 0.0);
        clock.resume();
        // Holding counts the whole page as played and drops the call, so the end callback does not
        // run however far the clock goes.
        clock.hold();
        QCOMPARE(testClock.alive(), std::size_t{0});
        QCOMPARE(clock.played(), 3.5);
        testClock.advance(10s);
        QCOMPARE(ends, 0);
    }

    void aFullPageResumedEndsAtOnce() {
        PageClock clock = make();
        clock.hold();
        clock.resume();
        // Nothing is left to play, so the call is due now, and advancing by 0 ms is enough for the
        // end to have come.
        testClock.advance(0ms);
        QCOMPARE(ends, 1);
    }

    void rebankingARunningPageKeepsItsStart() {
        PageClock clock = make();
        clock.resume();
        testClock.advance(1s);
        // The second already run is added to the new bank: 0.5 + 1.0 = 1.5. That leaves 2.0
        // seconds instead of 2.5, so the call has to be scheduled anew, as the 1999 and 1 ms steps
        // show.
        clock.setBanked(0.5);
        QCOMPARE(clock.played(), 1.5);
        testClock.advance(1999ms);
        QCOMPARE(ends, 0);
        testClock.advance(1ms);
        QCOMPARE(ends, 1);
    }

    // The end's call may start the next page at once.
    void theEndMayResumeTheClock() {
        // The callback restarts the clock that is calling it. Each 3.5 seconds therefore bring one
        // end, and after the second a call for a third run is waiting.
        PageClock clock = make();
        clock.setOnEnd([&] {
            ++ends;
            clock.restart();
        });
        clock.resume();
        testClock.advance(3500ms);
        testClock.advance(3500ms);
        QCOMPARE(ends, 2);
        QCOMPARE(testClock.alive(), std::size_t{1});
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PageClock", velmora::test::PageClockTests)

#include "PageClockTests.moc"
