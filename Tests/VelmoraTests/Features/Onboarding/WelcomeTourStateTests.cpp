// The welcome tour's course on a test clock: reduce motion before and during
// the tour, the pointer on the column when the delay ends, pausing 1.2 s into
// a feature, a click under the pointer holding full until the pointer goes, a
// click on the active item, a click before the start, the loop back to
// preview and a frame dated before the run began.
#include <chrono>
#include <cmath>
#include <memory>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/Onboarding/WelcomeTourState.hpp"

namespace velmora::test {

using namespace std::chrono_literals;

// Drives a tour with delayed calls and timestamps that come from one TestClock, so that timers and
// frame times agree. The tour starts 2.8 s after show() and gives each feature 3.5 s, which puts
// undisturbed changes at 6.3, 9.8 and 13.3 s. Checks at one millisecond before and at the exact
// moment pin these edges. A fresh clock and tour serve each test, since both carry state from one
// step to the next.
class WelcomeTourStateTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestClock> clock;
    // Declared after the clock, so it is also destroyed before it; the tour reads the clock
    // through the lambda it was given.
    std::unique_ptr<WelcomeTourState> tour;

    // The clock counts milliseconds and the tour takes seconds, so 4000 becomes 4.0.
    double now() const { return clock->now().count() / 1000.0; }
    // Moves the clock to a moment, in milliseconds since the tour was shown.
    void at(int ms) { clock->advance(std::chrono::milliseconds(ms) - clock->now()); }

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function. The lambda looks the
    // clock up at each call, so the clock must be there for as long as the tour is.
    void init() {
        clock = std::make_unique<TestClock>();
        tour = std::make_unique<WelcomeTourState>(clock->schedule(), [this] { return now(); });
    }
    void cleanup() {
        // The tour goes first, while the clock it was scheduled on still exists.
        tour.reset();
        clock.reset();
    }

    void underReduceMotionItNeverStarts() {
        tour->setReduceMotion(true);
        tour->show();
        at(10000);
        QVERIFY(!tour->started());
        QCOMPARE(tour->active(), 0);
        QCOMPARE(tour->progress(now()), 1.0);
        // NaN stands for "no feature time" here. It equals nothing, itself included, so the check
        // needs isnan().
        QVERIFY(std::isnan(tour->featureTime(now())));
        tour->select(2);
        QCOMPARE(tour->active(), 2);
        QCOMPARE(tour->progress(now()), 1.0);
        QVERIFY(std::isnan(tour->featureTime(now())));
        QVERIFY(!tour->running());
        // Switched off later, the tour still waits: its start has passed.
        tour->setReduceMotion(false);
        // Pointing and leaving would resume a paused tour; with nothing started it must not set
        // one going.
        tour->hover(true);
        tour->hover(false);
        at(20000);
        QVERIFY(!tour->started());
        QCOMPARE(tour->active(), 2);
        // No delayed call is left waiting that could start the tour later.
        QCOMPARE(clock->alive(), std::size_t{0});
    }

    void reduceMotionDuringTheTourStopsTheDrawingNotTheTimer() {
        tour->show();
        at(2800);
        QVERIFY(tour->started());
        QVERIFY(tour->running());
        at(4000);
        // 4.0 - 2.8 = 1.2 s of the 3.5 s have been played.
        QCOMPARE(tour->progress(now()), 1.2 / 3.5);
        tour->setReduceMotion(true);
        // running() goes false although the tour still advances at 6300, so it cannot be used to
        // tell whether a change is due.
        QVERIFY(!tour->running());
        QCOMPARE(tour->progress(now()), 1.0);
        QVERIFY(std::isnan(tour->featureTime(now())));
        at(6299);
        QCOMPARE(tour->active(), 0);
        at(6300);
        QCOMPARE(tour->active(), 1);
    }

    void thePointerOnTheColumnAtTheStartPausesIt() {
        tour->show();
        at(1000);
        tour->hover(true);
        at(2800);
        QVERIFY(tour->started());
        QVERIFY(!tour->running());
        at(5000);
        // The start passed at 2.8 s under the pointer, and the 2.2 s since then do not count.
        QCOMPARE(tour->featureTime(now()), 0.0);
        tour->hover(false);
        QVERIFY(tour->running());
        // The full 3.5 s begin when the pointer leaves: 5000 + 3500 = 8500.
        at(8499);
        QCOMPARE(tour->active(), 0);
        at(8500);
        QCOMPARE(tour->active(), 1);
        QCOMPARE(tour->featureTime(now()), 0.0);
    }

    void pointingAt1_2sResumesThereAndEnds2_3sAfterLeaving() {
        tour->show();
        at(2800);
        at(4000);
        tour->hover(true);
        QVERIFY(!tour->running());
        at(6000);
        QCOMPARE(tour->featureTime(now()), 1.2);
        QCOMPARE(tour->progress(now()), 1.2 / 3.5);
        tour->hover(false);
        QCOMPARE(tour->featureTime(now()), 1.2);
        // The 1.2 s kept from before the pause plus 1.0 s since leaving. The remaining 2.3 s then
        // end at 6000 + 2300 = 8300.
        at(7000);
        QCOMPARE(tour->featureTime(now()), 2.2);
        at(8299);
        QCOMPARE(tour->active(), 0);
        at(8300);
        QCOMPARE(tour->active(), 1);
    }

    void aClickUnderThePointerPlaysThenHoldsUntilThePointerLeaves() {
        tour->show();
        at(2800);
        at(3000);
        tour->hover(true);
        tour->select(2);
        QVERIFY(tour->playingClick());
        // The click overrides the pointer's pause: the feature plays from 0 at 3000 and is full at
        // 6500.
        QVERIFY(tour->running());
        QCOMPARE(tour->featureTime(now()), 0.0);
        at(6500);
        QCOMPARE(tour->active(), 2);
        QVERIFY(!tour->running());
        QCOMPARE(tour->banked(), 3.5);
        QCOMPARE(tour->progress(now()), 1.0);
        at(9000);
        QCOMPARE(tour->progress(now()), 1.0);
        // Leaving does not replay the held feature: it is already full, so the tour moves on at
        // once.
        tour->hover(false);
        QCOMPARE(tour->active(), 0);  // after local comes preview
        QVERIFY(tour->running());
        QCOMPARE(tour->featureTime(now()), 0.0);
    }

    void aClickOnTheActiveItemRestartsIt() {
        tour->show();
        at(2800);
        at(4000);
        tour->select(0);
        QCOMPARE(tour->featureTime(now()), 0.0);
        QVERIFY(!tour->playingClick());
        // The restart at 4000 moves the end to 7500. The earlier end at 6300 must be cancelled, or
        // the feature would change too soon.
        at(7499);
        QCOMPARE(tour->active(), 0);
        at(7500);
        QCOMPARE(tour->active(), 1);
        QCOMPARE(clock->alive(), std::size_t{1});
    }

    void aClickBeforeTheStartOnlyMovesTheHighlight() {
        tour->show();
        at(1000);
        tour->select(1);
        QCOMPARE(tour->active(), 1);
        QVERIFY(!tour->running());
        QVERIFY(std::isnan(tour->featureTime(now())));
        // Waiting for the start shows an empty bar, while reduce motion shows a full one; both
        // have no feature time.
        QCOMPARE(tour->progress(now()), 0.0);
        // The click leaves the start at 2.8 s alone and only changes the feature it begins with,
        // so that one ends at 6300.
        at(2800);
        QCOMPARE(tour->active(), 1);
        QVERIFY(tour->running());
        at(6300);
        QCOMPARE(tour->active(), 2);
        // A raw value that names no feature changes nothing.
        tour->select(3);
        QCOMPARE(tour->active(), 2);
    }

    void theToursLoopsBackToPreview() {
        tour->show();
        at(2800);
        const int ends[] = {2800 + 3500, 2800 + 7000, 2800 + 10500};
        const int expected[] = {1, 2, 0};
        for (int i = 0; i < 3; ++i) {
            at(ends[i]);
            QCOMPARE(tour->active(), expected[i]);
        }
        // One call is waiting after three changes, so each change replaced its timer instead of
        // adding one.
        QCOMPARE(clock->alive(), std::size_t{1});
    }

    void aFrameDatedBeforeTheRunShowsTheBankedTime() {
        tour->show();
        at(2800);
        at(4000);
        tour->hover(true);
        at(6000);
        tour->hover(false);
        // This frame is dated 5.0 s and the run resumed at 6.0 s. Counting the -1 s would show
        // 0.2; the elapsed part must not go below 0.
        QCOMPARE(tour->featureTime(now() - 1), 1.2);
        QCOMPARE(tour->progress(now() - 1), 1.2 / 3.5);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WelcomeTourState", velmora::test::WelcomeTourStateTests)

#include "WelcomeTourStateTests.moc"
