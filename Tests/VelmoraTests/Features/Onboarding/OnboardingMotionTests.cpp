// The welcome guide's movement on a clock: the overlay's 0.3 s ease-out
// (0.15 s under reduce motion) both ways, the card's scale, the new page on
// the step spring (0.42 s, 0.9) sliding from +36 or -36, a 0.12 s fade under
// reduce motion with no sideways move, and the old page's 0.08 s fade.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Spring.hpp"
#include "Features/Onboarding/OnboardingMotion.hpp"

namespace velmora::test {

class OnboardingMotionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presence_data() {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("length");
        QTest::newRow("motion") << false << 0.3;
        QTest::newRow("reduce motion") << true << 0.15;
    }
    void presence() {
        QFETCH(bool, reduceMotion);
        QFETCH(double, length);
        QCOMPARE(OnboardingMotion::presence(10, true, reduceMotion, 10), 0.0);
        const double half = OnboardingMotion::presence(10, true, reduceMotion, 10 + length / 2);
        QVERIFY(half > 0.5 && half < 1);  // eased out: more than half way at half time
        QCOMPARE(OnboardingMotion::presence(10, true, reduceMotion, 10 + length), 1.0);
        QCOMPARE(OnboardingMotion::presence(10, false, reduceMotion, 10 + length), 0.0);
        QCOMPARE(OnboardingMotion::presence(10, false, reduceMotion, 10 + length / 2), 1 - half);
    }

    void cardScale() {
        QCOMPARE(OnboardingMotion::cardScale(0, false), 0.98);
        QCOMPARE(OnboardingMotion::cardScale(1, false), 1.0);
        QCOMPARE(OnboardingMotion::cardScale(0, true), 1.0);
    }

    void theStepFollowsTheSpring() {
        const double settle = SpringCurve::settleSeconds(0.42, 0.9);
        QCOMPARE(OnboardingMotion::stepProgress(5, false, 5), 0.0);
        QCOMPARE(OnboardingMotion::stepProgress(5, false, 5.1), SpringCurve::position(0.1, 0.42, 0.9));
        QVERIFY(!OnboardingMotion::stepSettled(5, false, 5 + settle - 0.01));
        QCOMPARE(OnboardingMotion::stepProgress(5, false, 5 + settle), 1.0);
        // The page comes from the side of the move and ends in place.
        QCOMPARE(OnboardingMotion::pageOffset(0, true, false), 36.0);
        QCOMPARE(OnboardingMotion::pageOffset(0, false, false), -36.0);
        QCOMPARE(OnboardingMotion::pageOffset(1, true, false), 0.0);
        // The old page is gone after 0.08 s.
        QCOMPARE(OnboardingMotion::leavingOpacity(5, false, 5), 1.0);
        QVERIFY(OnboardingMotion::leavingOpacity(5, false, 5.04) < 0.5);
        QCOMPARE(OnboardingMotion::leavingOpacity(5, false, 5.08), 0.0);
        // The QML pair lasts as long.
        QCOMPARE(Spring().stepMs(), static_cast<int>(std::lround(settle * 1000)));
    }

    void reduceMotionIsAShortFade() {
        QCOMPARE(OnboardingMotion::pageOffset(0, true, true), 0.0);
        QCOMPARE(OnboardingMotion::pageOffset(0, false, true), 0.0);
        const double half = OnboardingMotion::stepProgress(5, true, 5.06);
        QVERIFY(half > 0.5 && half < 1);
        QVERIFY(!OnboardingMotion::stepSettled(5, true, 5.11));
        QCOMPARE(OnboardingMotion::stepProgress(5, true, 5.12), 1.0);
        QVERIFY(OnboardingMotion::leavingOpacity(5, true, 5.08) > 0);
        QCOMPARE(OnboardingMotion::leavingOpacity(5, true, 5.12), 0.0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("OnboardingMotion", velmora::test::OnboardingMotionTests)

#include "OnboardingMotionTests.moc"
