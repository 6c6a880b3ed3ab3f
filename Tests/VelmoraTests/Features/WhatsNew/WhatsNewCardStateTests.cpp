// The What's New card's page clock on a test clock: one page filling and
// waiting, three pages turning by themselves, the pointer and the full notes
// pausing with the time carried over, a page that ran out while paused,
// segment clicks and the arrows, reduce motion from the start and switched on
// mid-page, and pins.
#include <chrono>
#include <memory>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/WhatsNew/WhatsNewCardState.hpp"

namespace velmora::test {

// The card sees two clocks: the timers that turn its pages and the wall clock that measures how
// much of a page has run. Each test builds a fresh card, moves both clocks with at() and checks
// the page and its progress. A page lasts 4.5 s, and most steps stop 1 ms before a turn and again
// on it.
class WhatsNewCardStateTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestClock> clock;
    // The card uses the test clock's schedule and so must not outlive it. Members are destroyed in
    // reverse order, so the card, declared after the clock, goes first.
    std::unique_ptr<WhatsNewCardState> card;
    // The wall clock, in milliseconds since the card was shown; it runs with
    // the timers unless a test lets it run ahead of them (a late timer).
    int wallMs = 0;

    double now() const { return wallMs / 1000.0; }
    // The time is absolute, counted from the start of the test. The wall clock is set before the
    // timers advance, so a call that fires on the way already reads the target time. Calling it
    // again with the same time advances by 0, which lets calls that are due now run.
    void at(int ms) {
        wallMs = ms;
        clock->advance(std::chrono::milliseconds(ms) - clock->now());
    }
    void show(int pages) {
        card->setCount(pages);
        card->start();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no time or page carries
    // over.
    void init() {
        wallMs = 0;
        clock = std::make_unique<TestClock>();
        card = std::make_unique<WhatsNewCardState>(clock->schedule(), [this] { return now(); });
    }
    void cleanup() {
        card.reset();
        clock.reset();
    }

    void oneHighlightFillsAndWaits() {
        show(1);
        QVERIFY(card->isLast());
        QVERIFY(card->ticking());
        at(2250);
        QCOMPARE(card->progress(now()), 0.5);
        at(4500);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->progress(now()), 1.0);
        QVERIFY(!card->ticking());
        // The finished page keeps its full 4.5 s in the bank, which is why progress stays at 1
        // after the clock has stopped. No timer may remain either, as there is no page to turn to.
        QCOMPARE(card->banked(), 4.5);
        at(60000);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->progress(now()), 1.0);
        QCOMPARE(clock->alive(), std::size_t{0});
    }

    void threeHighlightsTurnByThemselvesAndTheLastWaits() {
        show(3);
        at(4499);
        QCOMPARE(card->page(), 0);
        at(4500);
        QCOMPARE(card->page(), 1);
        QCOMPARE(card->direction(), 1);
        QCOMPARE(card->progress(now()), 0.0);
        at(9000);
        QCOMPARE(card->page(), 2);
        QVERIFY(card->isLast());
        at(13500);
        QCOMPARE(card->page(), 2);
        QCOMPARE(card->progress(now()), 1.0);
        QVERIFY(!card->ticking());
        at(30000);
        QCOMPARE(card->page(), 2);
        // No wrap-around.
        card->step(1);
        QCOMPARE(card->page(), 2);
    }

    void thePointerOnTheStageFreezesTheFillAndLeavingResumesIt() {
        show(3);
        // Pausing at 4.4 s leaves 0.1 s of the page. The pointer leaves at 8.0, so the turn comes
        // at 8.1 and not a full 4.5 s later.
        at(4400);
        card->setHoveringStage(true);
        QVERIFY(!card->ticking());
        at(8000);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->progress(now()), 4.4 / 4.5);
        card->setHoveringStage(false);
        QVERIFY(card->ticking());
        at(8099);
        QCOMPARE(card->page(), 0);
        at(8100);
        QCOMPARE(card->page(), 1);
    }

    void theFullNotesPauseAndTheTimeCarriesOver() {
        show(2);
        at(2000);
        card->setShowNotes(true);
        // The 7 s under the notes do not count. With 2.0 s banked, 2.5 s remain when the last
        // pause ends at 9.0, which puts the turn at 11.5.
        at(9000);
        QCOMPARE(card->progress(now()), 2.0 / 4.5);
        // Both pauses must end before the page runs again.
        card->setHoveringStage(true);
        card->setShowNotes(false);
        QVERIFY(!card->ticking());
        card->setHoveringStage(false);
        QCOMPARE(card->progress(now()), 2.0 / 4.5);
        at(11499);
        QCOMPARE(card->page(), 0);
        at(11500);
        QCOMPARE(card->page(), 1);
    }

    void aPageThatRanOutWhilePausedTurnsAsThePauseEnds_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pageAfter");
        QTest::newRow("a middle page turns") << 2 << 1;
        QTest::newRow("the last page stays full") << 1 << 0;
    }
    void aPageThatRanOutWhilePausedTurnsAsThePauseEnds() {
        QFETCH(int, pages);
        QFETCH(int, pageAfter);
        show(pages);
        // The pointer comes at the very end, before the late timer has run.
        wallMs = 4600;
        card->setHoveringStage(true);
        QCOMPARE(card->banked(), 4.5);
        at(7000);
        QCOMPARE(card->page(), 0);
        card->setHoveringStage(false);
        // Nothing of the page is left, so it turns at once as the pointer leaves, without any
        // advance of the clock. A last page has nowhere to go and stays full.
        QCOMPARE(card->page(), pageAfter);
        QCOMPARE(card->progress(now()), pageAfter == 0 ? 1.0 : 0.0);
    }

    void aClickOnTheCurrentSegmentRestartsIt() {
        show(3);
        at(3000);
        // Asking for the current page is not ignored: it drops the 3 s already run, and the turn
        // moves from 4.5 to 3.0 + 4.5 = 7.5.
        card->go(0);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->progress(now()), 0.0);
        at(7499);
        QCOMPARE(card->page(), 0);
        at(7500);
        QCOMPARE(card->page(), 1);
    }

    void aClickOnAnEarlierSegmentTurnsBackFromTheLeft() {
        show(3);
        // The two turns are stepped one by one. In a single jump to 9000 the first turn would
        // already read 9.0 s as the start of its page.
        at(4500);
        at(9000);
        QCOMPARE(card->page(), 2);
        QSignalSpy changes(card.get(), &WhatsNewCardState::changed);
        card->go(0);
        // The direction first; the page on the next turn of the event loop.
        QCOMPARE(card->direction(), -1);
        QCOMPARE(card->page(), 2);
        // Advancing by 0 ms runs the postponed page change. No time passes, so the new page starts
        // at progress 0.
        at(9000);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->progress(now()), 0.0);
        QVERIFY(card->ticking());
        // Direction and page are announced separately, so a listener can set the side of the turn
        // before the page changes.
        QVERIFY(changes.count() >= 2);
        // Forward again: the direction turns first once more.
        card->go(1);
        QCOMPARE(card->direction(), 1);
        QCOMPARE(card->page(), 0);
        at(9000);
        QCOMPARE(card->page(), 1);
        at(13500);
        QCOMPARE(card->page(), 2);
    }

    // With three pages the valid indices are 0 to 2. An ignored request must leave the direction
    // alone as well, or the next turn would come from the wrong side.
    void requestsOutsideThePagesAreIgnored() {
        show(3);
        card->step(-1);
        QCOMPARE(card->page(), 0);
        QCOMPARE(card->direction(), 1);
        card->go(3);
        card->go(-1);
        QCOMPARE(card->page(), 0);
        card->step(1);
        QCOMPARE(card->page(), 1);
        card->step(1);
        card->step(1);
        QCOMPARE(card->page(), 2);
        QCOMPARE(card->direction(), 1);
    }

    void aTurnWhilePausedStartsTheNewPagePaused() {
        show(3);
        at(1000);
        card->setHoveringStage(true);
        // The direction is already forward, so the page changes at once here, without waiting for
        // the next turn of the event loop.
        card->go(1);
        QCOMPARE(card->page(), 1);
        QVERIFY(!card->ticking());
        at(20000);
        QCOMPARE(card->page(), 1);
        QCOMPARE(card->progress(now()), 0.0);
        card->setHoveringStage(false);
        // Nothing was banked on the new page, so it gets its full 4.5 s from 20.0 on.
        at(24500);
        QCOMPARE(card->page(), 2);
    }

    void underReduceMotionTheSegmentIsFullAndPagesTurnOnlyOnRequest() {
        // The setting comes before the start, so no timer is set at all.
        card->setReduceMotion(true);
        show(3);
        QVERIFY(!card->ticking());
        QCOMPARE(card->progress(now()), 1.0);
        at(60000);
        QCOMPARE(card->page(), 0);
        // The segment counts as full under reduce motion, yet the end of a pause must not turn the
        // page as it does for one that ran out while paused.
        card->setHoveringStage(true);
        card->setHoveringStage(false);
        QCOMPARE(card->page(), 0);
        card->go(1);
        QCOMPARE(card->page(), 1);
        QCOMPARE(card->progress(now()), 1.0);
        at(120000);
        QCOMPARE(card->page(), 1);
        QCOMPARE(clock->alive(), std::size_t{0});
    }

    void reduceMotionSwitchedOnMidPageTurnsOnceThenStands() {
        show(3);
        at(1000);
        card->setReduceMotion(true);
        QVERIFY(!card->ticking());
        // The timer set before the switch still fires and turns the page once. The new page sets
        // none, so it stands from then on.
        at(4500);
        QCOMPARE(card->page(), 1);
        at(30000);
        QCOMPARE(card->page(), 1);
        // Switched off, the clock stands until the next turn or pause.
        card->setReduceMotion(false);
        at(40000);
        QCOMPARE(card->page(), 1);
        QCOMPARE(card->progress(now()), 0.0);
        // A short pause is enough to start the clock again. Nothing was banked, so the page runs
        // its full 4.5 s from 40.0 to 44.5.
        card->setHoveringStage(true);
        card->setHoveringStage(false);
        QVERIFY(card->ticking());
        at(44500);
        QCOMPARE(card->page(), 2);
    }

    // The pinned time is divided by the page's 4.5 s and clamped to 0...1: 1.8 gives 0.4, 9.0
    // would give 2 and becomes 1, and -1.0 becomes 0.
    void aPinStandsInForTheClock_data() {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("progress");
        QTest::newRow("past the page") << 9.0 << 1.0;
        QTest::newRow("before it") << -1.0 << 0.0;
        QTest::newRow("midway") << 1.8 << 0.4;
    }
    void aPinStandsInForTheClock() {
        QFETCH(double, elapsed);
        QFETCH(double, progress);
        card->setCount(3);
        // The pin is set before the start, which must then neither go back to the first page nor
        // set a timer.
        card->pin(1, elapsed);
        card->start();
        QCOMPARE(card->page(), 1);
        QVERIFY(!card->ticking());
        QCOMPARE(card->progress(now()), progress);
        at(20000);
        QCOMPARE(card->page(), 1);
        QCOMPARE(card->progress(now()), progress);
        QCOMPARE(clock->alive(), std::size_t{0});
    }

    void pagesAreTheHighlightsOrTheTitle() {
        const QVariantList highlights{
            QVariantMap{{QStringLiteral("plain"), QStringLiteral("Faster map")},
                        {QStringLiteral("art"), QStringLiteral("storage")}},
            QVariantMap{{QStringLiteral("plain"), QStringLiteral("Ask")},
                        {QStringLiteral("art"), QStringLiteral("ai")}},
        };
        const auto pages = card->pagesOf(
            {{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("highlights"), highlights}});
        QCOMPARE(pages, highlights);
        // Without highlights, one page of the title, its drawing chosen from its words.
        const auto titled =
            card->pagesOf({{QStringLiteral("title"), QStringLiteral("**Faster** `storage` map")}});
        QCOMPARE(titled.size(), 1);
        const QVariantMap page = titled.first().toMap();
        // The title's bold and code marks are taken out for the plain text, and the word "storage"
        // in it chooses the drawing.
        QCOMPARE(page.value(QStringLiteral("plain")).toString(), QStringLiteral("Faster storage map"));
        QCOMPARE(page.value(QStringLiteral("art")).toString(), QStringLiteral("storage"));
        // Even an empty map gives one page, so the card has something to show and its page count
        // does not fall to 0.
        const auto empty = card->pagesOf({});
        QCOMPARE(empty.size(), 1);
        QCOMPARE(empty.first().toMap().value(QStringLiteral("art")).toString(), QStringLiteral("generic"));
    }

    void startDoesNotRestartAPageAlreadyRun() {
        show(2);
        at(2000);
        card->setHoveringStage(true);
        card->setHoveringStage(false);
        at(3000);
        // Starting again must keep the 3 s already run. A restart would move the turn from 4.5 to
        // 7.5, and the page would still be 0 below.
        card->start();
        at(4500);
        QCOMPARE(card->page(), 1);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WhatsNewCardState", velmora::test::WhatsNewCardStateTests)

#include "WhatsNewCardStateTests.moc"
