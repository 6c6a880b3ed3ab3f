// The shared clock's holds, on a real window: a hold counts only while it
// runs, its item is visible and the item's window is shown and not
// minimised; two holds tick the clock until the last one lets go, and a
// hold that goes away lets go with it.
#include <memory>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Motion.hpp"
#include "Design/Theme/MotionHold.hpp"
#include "FakeAnimationSetting.hpp"

namespace velmora::test {

namespace {

// A hold made as QML makes it: inside its item, then completed.
std::unique_ptr<MotionHold> holdIn(QQuickItem& item, Motion& clock) {
    auto hold = std::make_unique<MotionHold>(&item);
    hold->setClock(&clock);
    hold->classBegin();
    hold->componentComplete();
    return hold;
}

}  // namespace

class MotionHoldTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aHoldCountsWhileItsViewIsShownAndRuns() {
        FakeAnimationSetting setting;
        Motion clock(setting, nullptr);
        QQuickWindow window;
        window.resize(200, 100);
        QQuickItem item(window.contentItem());
        auto hold = holdIn(item, clock);
        QVERIFY2(!clock.ticking(), "a window not yet shown");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(hold->holding());
        QVERIFY(clock.ticking());
        QCOMPARE(clock.holds(), 1);

        item.setVisible(false);
        QVERIFY(!clock.ticking());
        item.setVisible(true);
        QVERIFY(clock.ticking());
        // A hidden parent hides the view too.
        window.contentItem()->setVisible(false);
        QVERIFY(!clock.ticking());
        window.contentItem()->setVisible(true);
        QVERIFY(clock.ticking());

        hold->setRunning(false);
        QVERIFY(!clock.ticking());
        hold->setRunning(true);
        QVERIFY(clock.ticking());

        window.showMinimized();
        QTRY_VERIFY(window.visibility() == QWindow::Minimized || !clock.ticking());
        if (window.visibility() == QWindow::Minimized) QVERIFY(!clock.ticking());
        window.showNormal();
        QTRY_VERIFY(clock.ticking());
        window.hide();
        QVERIFY(!clock.ticking());
        window.show();
        QVERIFY(clock.ticking());

        // An item moved to no window holds nothing.
        item.setParentItem(nullptr);
        QVERIFY(!clock.ticking());
        item.setParentItem(window.contentItem());
        QVERIFY(clock.ticking());

        hold.reset();
        QVERIFY(!clock.ticking());
        QCOMPARE(clock.holds(), 0);
    }

    void theClockTicksUntilTheLastHoldLetsGo() {
        FakeAnimationSetting setting;
        Motion clock(setting, nullptr);
        QQuickWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QQuickItem first(window.contentItem());
        QQuickItem second(window.contentItem());
        auto a = holdIn(first, clock);
        auto b = holdIn(second, clock);
        QCOMPARE(clock.holds(), 2);
        QSignalSpy ticks(&clock, &Motion::nowChanged);
        QVERIFY(ticks.wait(1000));
        a.reset();
        QVERIFY(clock.ticking());
        b->setRunning(false);
        QVERIFY(!clock.ticking());
        // Still, the clock reads the wall clock afresh.
        const double before = Motion::wallClock();
        QVERIFY(clock.now() >= before);
        QVERIFY(clock.now() <= Motion::wallClock());
        // Frozen, held or not, it stands where the test put it.
        b->setRunning(true);
        clock.freeze(1000);
        QVERIFY(!clock.ticking());
        QCOMPARE(clock.now(), 1000.0);
        clock.resume();
        QVERIFY(clock.ticking());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MotionHold", velmora::test::MotionHoldTests)

#include "MotionHoldTests.moc"
