// The support drawing's frames: nothing at t = 0, the rest pose with "Sent"
// and no plane, the plane only during its flight with the trail complete
// once it lands, the card overshooting in scale only, the seamless loop, and
// the ticket's notches at the perforation for any rectangle.
#include <cmath>
#include <limits>
#include <numbers>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/SupportArtScene.hpp"
#include "Features/WhatsNew/Art/TicketShape.hpp"
#include "Platform/Symbols.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::supportArtSceneTests {

using namespace SupportArtScene;

namespace {

bool near(double a, double b, double within = 1e-9) {
    return std::abs(a - b) <= within;
}

}  // namespace

class SupportArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atTheStartNothingShows() {
        for (const double t : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            const Frame f = frame(t);
            QCOMPARE(f.cardOpacity, 0.0);
            QCOMPARE(f.trayOpacity, 0.0);
            QCOMPARE(f.trail, 0.0);
            QVERIFY(!f.plane.has_value());
        }
        QCOMPARE(frame(0.1).trayOpacity, 0.0);
        QVERIFY(frame(0.2).trayOpacity > 0);
    }

    void theRestPose() {
        const Frame f = frame(timing.rest());
        QCOMPARE(f.sent, 1.0);
        QVERIFY(!f.plane.has_value());
        QCOMPARE(f.trail, 1.0);
        QCOMPARE(f.trailOpacity, 1.0);
        QCOMPARE(f.cardScale, 1.0);
        QCOMPARE(f.cardOpacity, 1.0);
        QCOMPARE(f.line1, 1.0);
        QCOMPARE(f.line2, 1.0);
        QCOMPARE(f.buttonScale, 1.0);
        QCOMPARE(f.badge, 1.0);
        QVERIFY(near(f.tint, 0.1));
        QCOMPARE(f.trayScale, 1.0);
        QCOMPARE(timing.stop(), 22.9);
        const Frame halted = frame(timing.stop());
        QCOMPARE(halted.sent, 1.0);
        QVERIFY(!halted.plane.has_value());
    }

    void thePlaneFliesOnlyDuringTheFlight() {
        for (double lt = 0; lt < 4; lt += 0.01) {
            const Frame f = frame(lt);
            const bool flying = lt > 1.2 && f.trail < 1;
            QVERIFY2(f.plane.has_value() == flying, qPrintable(QString::number(lt)));
        }
        QVERIFY(!frame(1.2).plane.has_value());
        QVERIFY(frame(1.5).plane.has_value());
        for (const double lt : {1.95, 2.0, 3.0}) {
            QVERIFY(!frame(lt).plane.has_value());
            QCOMPARE(frame(lt).trail, 1.0);
        }
        // It starts at the Send button, grows from 0.7 and shrinks over the last fifth.
        const auto early = plane(1.2 + 1e-6);
        QVERIFY(early.has_value());
        QVERIFY(QLineF(early->centre, QPointF(263, 162)).length() < 0.01);
        QVERIFY(near(early->scale, 0.7, 1e-3));
        const auto late = plane(1.95 - 1e-6);
        QVERIFY(late.has_value());
        QVERIFY(QLineF(late->centre, QPointF(424, 112)).length() < 0.01);
        QVERIFY(near(late->scale, 0.6, 1e-3));
        // The nose follows the arc: up and to the right at the start (tangent (97, -128)).
        QVERIFY(near(early->rotation, std::atan2(-128.0, 97.0) * 180 / std::numbers::pi + 45, 0.1));
    }

    void theCardOvershootsInScaleOnly() {
        double largest = 0;
        for (double lt = 0; lt <= 0.45; lt += 0.005) {
            const Frame f = frame(lt);
            largest = std::max(largest, f.cardScale);
            QVERIFY(f.cardOpacity <= 1);
        }
        QVERIFY(largest > 1.004);
        QCOMPARE(frame(0.45 * 0.63).cardOpacity, 1.0);
    }

    void theLoopHasNoSeam() {
        const Frame end = frame(4 - 1e-9);
        const Frame start = frame(4);
        QCOMPARE(start.lt, 0.0);
        for (const Frame* f : {&end, &start}) {
            QVERIFY(f->cardOpacity < 1e-9);
            QVERIFY(f->trail * f->trailOpacity < 1e-9);
            QVERIFY(f->badge < 1e-9);
            QVERIFY(!f->plane.has_value());
            QCOMPARE(f->trayOpacity, 1.0);
        }
        QVERIFY(near(end.trayScale, start.trayScale));
        QVERIFY(end.sent < 1e-9 && start.sent < 1e-9);
    }

    void theTicketsNotches_data() {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("notchAt");
        QTest::newRow("the card") << QRectF(0, 0, 220, 140) << 0.6;
        QTest::newRow("moved") << QRectF(86, 50, 220, 140) << 0.6;
        QTest::newRow("tall and narrow") << QRectF(-10, 5, 60, 300) << 0.6;
        QTest::newRow("notch near the top") << QRectF(0, 0, 200, 100) << 0.3;
    }

    void theTicketsNotches() {
        QFETCH(QRectF, rect);
        QFETCH(double, notchAt);
        const TicketShape shape{notchAt, 12, 7};
        const QPainterPath path = shape.path(rect);
        const double y = rect.top() + notchAt * rect.height();
        // Cut 7 deep into both sides at the notch line, and only there.
        QVERIFY(!path.contains(QPointF(rect.right() - 6.5, y)));
        QVERIFY(path.contains(QPointF(rect.right() - 7.5, y)));
        QVERIFY(!path.contains(QPointF(rect.left() + 6.5, y)));
        QVERIFY(path.contains(QPointF(rect.left() + 7.5, y)));
        QVERIFY(path.contains(QPointF(rect.right() - 0.5, y - 8)));
        QVERIFY(path.contains(QPointF(rect.left() + 0.5, y + 8)));
        // Rounded corners, and the rectangle as its bounds.
        QVERIFY(!path.contains(rect.topLeft() + QPointF(1, 1)));
        QVERIFY(!path.contains(rect.bottomRight() - QPointF(1, 1)));
        QVERIFY(path.contains(rect.center()));
        const QRectF bounds = path.boundingRect();
        QVERIFY(near(bounds.left(), rect.left(), 1e-6) && near(bounds.right(), rect.right(), 1e-6));
        QVERIFY(near(bounds.top(), rect.top(), 1e-6) && near(bounds.bottom(), rect.bottom(), 1e-6));
    }

    void everySymbolHasAnIcon() {
        for (const char* symbol :
             {"paperplane.fill", "lifepreserver", "eye", "checkmark", "tray.and.arrow.down"})
            QVERIFY2(Symbols::table().contains(symbol), symbol);
    }
};

}  // namespace velmora::test::supportArtSceneTests

VELMORA_APP_TEST("SupportArtScene", velmora::test::supportArtSceneTests::SupportArtSceneTests)

#include "SupportArtSceneTests.moc"
