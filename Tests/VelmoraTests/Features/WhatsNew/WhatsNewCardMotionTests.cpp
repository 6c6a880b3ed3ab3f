// The card's page turn on a clock: the page-turn spring from 0 to a settled 1,
// a 0.18 s ease-out under reduce motion, the notes' 0.2 s ease-out, and the
// pages' sideways offsets: the new page from the side of the turn, the old one
// towards the other side, none under reduce motion.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Spring.hpp"
#include "Features/WhatsNew/WhatsNewCardMotion.hpp"

namespace velmora::test {

// The motion is tested as plain functions of a start time and the current time, both in seconds.
// Progress and offset are separate steps: the offset takes a finished progress and does not know
// about time.
class WhatsNewCardMotionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTurnFollowsTheSpringAndSettlesOnOne() {
        // The spring gives its length in milliseconds, while the progress functions count in
        // seconds.
        const double settle = Spring().pageTurnMs() / 1000.0;
        QCOMPARE(WhatsNewCardMotion::turnProgress(5, false, 4), 0.0);
        QCOMPARE(WhatsNewCardMotion::turnProgress(5, false, 5), 0.0);
        // The curve gets the time since the start, 5.1 - 5 = 0.1, not the clock reading.
        QCOMPARE(WhatsNewCardMotion::turnProgress(5, false, 5.1), SpringCurve::position(0.1, 0.4, 1.0));
        double last = 0;
        // Over 99 points inside the settling time the value may neither fall nor reach 1, so the
        // page does not swing past its place and back.
        for (int i = 1; i < 100; ++i) {
            const double value = WhatsNewCardMotion::turnProgress(5, false, 5 + settle * i / 100);
            QVERIFY2(value >= last && value < 1, qPrintable(QString::number(i)));
            last = value;
        }
        // A spring curve only approaches 1, so the progress has to be set to exactly 1 once it has
        // settled. The extra millisecond keeps rounding from landing just before the end.
        QCOMPARE(WhatsNewCardMotion::turnProgress(5, false, 5 + settle + 0.001), 1.0);
        QCOMPARE(WhatsNewCardMotion::turnProgress(5, false, 500), 1.0);
    }

    void timedEaseOuts_data() {
        QTest::addColumn<bool>("notes");
        QTest::addColumn<double>("length");
        QTest::newRow("a turn under reduce motion") << false << 0.18;
        QTest::newRow("the full notes") << true << 0.2;
    }
    void timedEaseOuts() {
        QFETCH(bool, notes);
        QFETCH(double, length);
        // Both animations start at 10 and share the same checks. The turn is asked for with reduce
        // motion on, which replaces its spring with the timed curve.
        const auto at = [&](double now) {
            return notes ? WhatsNewCardMotion::notesProgress(10, now)
                         : WhatsNewCardMotion::turnProgress(10, true, now);
        };
        QCOMPARE(at(9), 0.0);
        QCOMPARE(at(10), 0.0);
        const double half = at(10 + length / 2);
        QVERIFY(half > 0.5 && half < 1);  // eased out: past half way at half time
        // Being short of 1 just 10 ms before the end fixes the length. An ease-out of 0.2 s would
        // not yet be at 1 after 0.18 s, so the two lengths cannot be swapped unnoticed.
        QVERIFY(at(10 + length - 0.01) < 1);
        QCOMPARE(at(10 + length), 1.0);
    }

    // The new page's offset is direction * 40 * (1 - progress), the old page's is -direction * 40
    // * progress. Going forward at half way that is 20 and -20, so at equal progress the two pages
    // stay 40 apart and move as one strip. Under reduce motion both are 0 for either direction.
    void offsets_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("leaving");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("atStart");
        QTest::addColumn<double>("atHalf");
        QTest::addColumn<double>("atEnd");
        QTest::newRow("forward, coming in from the right") << 1 << false << false << 40.0 << 20.0 << 0.0;
        QTest::newRow("forward, leaving to the left") << 1 << true << false << 0.0 << -20.0 << -40.0;
        QTest::newRow("back, coming in from the left") << -1 << false << false << -40.0 << -20.0 << 0.0;
        QTest::newRow("back, leaving to the right") << -1 << true << false << 0.0 << 20.0 << 40.0;
        QTest::newRow("reduce motion, coming in") << 1 << false << true << 0.0 << 0.0 << 0.0;
        QTest::newRow("reduce motion, leaving") << -1 << true << true << 0.0 << 0.0 << 0.0;
    }
    void offsets() {
        QFETCH(int, direction);
        QFETCH(bool, leaving);
        QFETCH(bool, reduceMotion);
        QFETCH(double, atStart);
        QFETCH(double, atHalf);
        QFETCH(double, atEnd);
        QCOMPARE(WhatsNewCardMotion::offset(0, direction, 40, leaving, reduceMotion), atStart);
        QCOMPARE(WhatsNewCardMotion::offset(0.5, direction, 40, leaving, reduceMotion), atHalf);
        QCOMPARE(WhatsNewCardMotion::offset(1, direction, 40, leaving, reduceMotion), atEnd);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WhatsNewCardMotion", velmora::test::WhatsNewCardMotionTests)

#include "WhatsNewCardMotionTests.moc"
