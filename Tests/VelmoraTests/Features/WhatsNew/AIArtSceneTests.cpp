// The AI drawing's frames: the rest pose, the empty stage at the loop's seam
// (and for negative and NaN times), the card's stubs before the bars grow,
// the typed question, the dot only strictly inside the wire, and the bars
// keeping their numbers while everything fades.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/Art/AIArtScene.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::aIArtSceneTests {

using namespace AIArtScene;

class AIArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRestPoseShowsEverything() {
        const Frame f = frame(3.0);
        QCOMPARE(f.wire, 1.0);
        QCOMPARE(f.glow, 0.0);
        QVERIFY(!f.dot.has_value());
        QCOMPARE(f.avatarScale, 1.0);
        QCOMPARE(f.avatarOpacity, 1.0);
        QCOMPARE(f.bubbleScale, 1.0);
        QCOMPARE(f.text, QStringLiteral("What is filling my disk?"));
        QVERIFY(!f.caret);
        QCOMPARE(f.cardScale, 1.0);
        QCOMPARE(f.cardOpacity, 1.0);
        QCOMPARE(f.bars[0].value, 82);
        QCOMPARE(f.bars[1].value, 61);
        QCOMPARE(f.bars[2].value, 36);
        // The bars in the ratio 82 : 61 : 36, the largest across the whole track.
        QCOMPARE(f.bars[0].width, trackWidth);
        QVERIFY(std::abs(f.bars[1].width / f.bars[0].width - 61.0 / 82) < 1e-12);
        QVERIFY(std::abs(f.bars[2].width / f.bars[0].width - 36.0 / 82) < 1e-12);
        QCOMPARE(f.bars[1].color, ArtInk::category(0xAC4BFF, 1).color());
    }

    void emptyStage_data() {
        QTest::addColumn<double>("t");
        QTest::newRow("0") << 0.0;
        QTest::newRow("4") << 4.0;
        QTest::newRow("12") << 12.0;
        QTest::newRow("negative") << -1.5;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }

    void emptyStage() {
        QFETCH(double, t);
        const Frame f = frame(t);
        QCOMPARE(f.lt, 0.0);
        QCOMPARE(f.wire, 0.0);
        QCOMPARE(f.avatarOpacity, 0.0);
        QCOMPARE(f.bubbleOpacity, 0.0);
        QCOMPARE(f.cardOpacity, 0.0);
        QVERIFY(!f.dot.has_value());
        QCOMPARE(f.text, QString());
    }

    void theCardPopsInWithStubs() {
        for (const double lt : {1.76, 1.85, 1.95}) {
            const Frame f = frame(8 + lt);
            QVERIFY2(f.cardOpacity > 0, qPrintable(QString::number(lt)));
            for (const BarFrame& bar : f.bars) {
                QCOMPARE(bar.width, 4.0);
                QCOMPARE(bar.value, 0);
            }
        }
        // Before that the card is not there at all.
        QCOMPARE(frame(1.75).cardOpacity, 0.0);
    }

    void theQuestionTypesItself_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0 << QString();
        QTest::newRow("half") << 0.5 << QStringLiteral("What is fill");
        QTest::newRow("one character short") << 23.5 / 24 << QStringLiteral("What is filling my disk");
        QTest::newRow("whole") << 1.0 << QStringLiteral("What is filling my disk?");
        QTest::newRow("beyond") << 1.5 << QStringLiteral("What is filling my disk?");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
    }

    void theQuestionTypesItself() {
        QFETCH(double, typed);
        QFETCH(QString, text);
        QCOMPARE(typedText(typed), text);
    }

    void theCaretFollowsTheTextUntilItIsWhole() {
        QVERIFY(frame(0.1).caret);
        QVERIFY(frame(1.0).caret);
        QCOMPARE(frame(0.73).text, QStringLiteral("What is fill"));
        QVERIFY(!frame(1.2).caret);  // whole from 1.15, though still typing until 1.3
        QVERIFY(!frame(2.0).caret);
    }

    void theDotRunsStrictlyInsideTheWire() {
        QVERIFY(!pulsePoint(0).has_value());
        QVERIFY(!pulsePoint(1).has_value());
        QCOMPARE(*pulsePoint(0.55), QPointF(164, 150));
        QCOMPARE(*pulsePoint(0.75), QPointF(220, 150));
        QCOMPARE(*pulsePoint(0.65), QPointF(192, 150));
        // Just inside either end it sits at the wire's ends.
        QVERIFY(QLineF(*pulsePoint(1e-9), QPointF(150, 80)).length() < 1e-3);
        QVERIFY(QLineF(*pulsePoint(1 - 1e-9), QPointF(260, 150)).length() < 1e-3);
        // In the loop: none at lt 1.2 (pulse 0) nor from 1.75 (pulse 1).
        QVERIFY(!frame(1.2).dot.has_value());
        QVERIFY(frame(1.4).dot.has_value());
        QVERIFY(!frame(1.75).dot.has_value());
        // The chip lights while the dot passes through it.
        QVERIFY(frame(1.5).glow > 0.9);
    }

    void theBarsKeepTheirNumbersWhileFading() {
        for (const double lt : {3.5, 3.7, 3.9}) {
            const Frame f = frame(lt);
            QVERIFY(f.cardOpacity < 1);
            QCOMPARE(f.bars[0].value, 82);
            QCOMPARE(f.bars[2].value, 36);
            QCOMPARE(f.bars[0].width, trackWidth);
        }
        QVERIFY(frame(3.9).wire < frame(3.5).wire);
        QCOMPARE(frame(3.97).cardOpacity, 0.0);
    }
};

}  // namespace velmora::test::aIArtSceneTests

VELMORA_APP_TEST("AIArtScene", velmora::test::aIArtSceneTests::AIArtSceneTests)

#include "AIArtSceneTests.moc"
