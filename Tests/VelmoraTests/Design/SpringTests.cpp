// The page-turn spring (response 0.4 s, damping 1): it starts at 0, rises
// without overshoot, is settled by the time its QML duration ends and the
// eased curve lands exactly on 1.
#include <cmath>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Spring.hpp"

namespace velmora::test {

class SpringTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thePageTurnRisesWithoutOvershootAndSettles() {
        const Spring spring;
        const QEasingCurve curve = spring.pageTurn();
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QCOMPARE(curve.valueForProgress(1), 1.0);
        double last = 0;
        for (int i = 1; i <= 100; ++i) {
            const double value = curve.valueForProgress(i / 100.0);
            QVERIFY2(value >= last - 1e-12, qPrintable(QString::number(i)));
            QVERIFY(value <= 1.0 + 1e-9);
            last = value;
        }
        const double settle = spring.pageTurnMs() / 1000.0;
        QVERIFY(settle > 0.3 && settle < 1.0);
        QVERIFY(std::abs(1 - SpringCurve::position(settle, 0.4, 1.0)) <= 1e-3);
        // Halfway through the response it is well on its way.
        QVERIFY(SpringCurve::position(0.2, 0.4, 1.0) > 0.5);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("Spring", velmora::test::SpringTests)

#include "SpringTests.moc"
