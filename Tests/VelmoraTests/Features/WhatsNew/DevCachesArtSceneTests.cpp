// The developer-caches drawing's frames: the empty start with only the floor
// shadow, the seam where the shadow jumps back while the rest returns
// gradually, each folder's count (0.0 GB while it starts falling, done 0.35 s
// after landing), the still stretch reading 26.0 GB, the exit lifting the
// folders while the card fades in place, and a negative time.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Brand/IllustrationInk.hpp"
#include "Features/WhatsNew/Art/DevCachesArtScene.hpp"
#include "Platform/Symbols.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::devCachesArtSceneTests {

using namespace DevCachesArtScene;

class DevCachesArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atTheStartOnlyTheFloorShadowShows() {
        const Frame f = frame(0);
        QCOMPARE(f.shadowOpacity, 1.0);
        QCOMPARE(f.cardOpacity, 0.0);
        QCOMPARE(f.total, 0.0);
        for (const Folder& folder : f.folders) {
            QCOMPARE(folder.opacity, 0.0);
            QCOMPARE(folder.value, 0.0);
        }
        QCOMPARE(sizeText(f.total), QStringLiteral("0.0 GB"));
        for (const Segment& segment : f.share) QCOMPARE(segment.width, 0.0);
    }

    void theShadowJumpsBackAtTheSeam() {
        QCOMPARE(frame(3.9).shadowOpacity, 0.0);
        QCOMPARE(frame(3.99).folders[0].opacity, 0.0);
        QCOMPARE(frame(4.0).shadowOpacity, 1.0);
        // Folders and card come back gradually.
        QCOMPARE(frame(4.0).folders[0].opacity, 0.0);
        QCOMPARE(frame(4.0).cardOpacity, 0.0);
        QVERIFY(frame(4.15).cardOpacity > 0 && frame(4.15).cardOpacity < 1);
    }

    void eachFolderCountsAsItLands_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("fall");     // when its drop starts
        QTest::addColumn<double>("landing");  // when its drop ends
        QTest::newRow(".gradle") << 0 << 0.1 << 0.65;
        QTest::newRow("model-8b.gguf") << 1 << 0.52 << 1.07;
        QTest::newRow("node_modules") << 2 << 0.94 << 1.49;
    }

    void eachFolderCountsAsItLands() {
        QFETCH(int, index);
        QFETCH(double, fall);
        QFETCH(double, landing);
        const double full = caches()[static_cast<std::size_t>(index)].gigabytes;
        QCOMPARE(count(index, fall), 0.0);
        QVERIFY(count(index, fall + 0.2) < 1e-9);
        QCOMPARE(sizeText(count(index, fall + 0.19)), QStringLiteral("0.0 GB"));
        QVERIFY(count(index, fall + 0.25) > 0);
        const double atLanding = count(index, landing);
        QVERIFY(atLanding > 0 && atLanding < full);
        QVERIFY(count(index, landing + 0.34) < full);
        QCOMPARE(count(index, landing + 0.35 + 1e-9), full);
        // The folder falls from 70 points above and overshoots about 4 before settling.
        const double place = 186 - 48.0 * index;
        QCOMPARE(frame(fall).folders[static_cast<std::size_t>(index)].rect.center().y(), place - 70);
        double lowest = -1e9;
        for (double u = fall; u <= landing; u += 0.005)
            lowest = std::max(lowest, frame(u).folders[static_cast<std::size_t>(index)].rect.center().y());
        QVERIFY2(lowest > place + 3.5 && lowest < place + 4.5, qPrintable(QString::number(lowest)));
        QCOMPARE(frame(landing).folders[static_cast<std::size_t>(index)].rect.center().y(), place);
    }

    void theStackStandsStillReading26GB() {
        for (double u = 1.84 + 1e-9; u <= 3.35; u += 0.05) {
            const Frame f = frame(u);
            QCOMPARE(sizeText(f.total), QStringLiteral("26.0 GB"));
            QCOMPARE(f.total, 18.4 + 4.9 + 2.7);
            QCOMPARE(f.cardOpacity, 1.0);
            QCOMPARE(sizeText(f.folders[1].value), QStringLiteral("4.9 GB"));
        }
        const Frame rest = frame(timing.rest());
        QCOMPARE(rest.folders[0].rect, QRectF(58, 167, 256, 38));
        QCOMPARE(rest.folders[1].rect.center(), QPointF(186, 138));
        QCOMPARE(rest.folders[2].rect.center(), QPointF(186, 90));
        // The full share bar: about 86.25, 21.87 and 11.38 points.
        QVERIFY(std::abs(rest.share[0].width - 86.25) < 0.01);
        QVERIFY(std::abs(rest.share[1].width - 21.87) < 0.01);
        QVERIFY(std::abs(rest.share[2].width - 11.38) < 0.01);
        QCOMPARE(rest.share[1].x, rest.share[0].width + 1.5);
        QCOMPARE(rest.folders[0].color, IllustrationInk::tile(3, 1).color());
        QCOMPARE(sizeText(frame(timing.stop()).total), QStringLiteral("26.0 GB"));
    }

    void theExitLiftsTheFoldersAndFadesTheCardInPlace() {
        const Frame rest = frame(3.35);
        double previous = 0;
        for (const double u : {3.5, 3.6, 3.75, 3.85}) {
            const Frame f = frame(u);
            const double lift = rest.folders[0].rect.y() - f.folders[0].rect.y();
            QVERIFY(lift > previous && lift <= 8 + 1e-9);
            previous = lift;
            QVERIFY(f.cardOpacity < 1);
            QCOMPARE(f.folders[2].rect.y() - rest.folders[2].rect.y(), -lift);
            // The numbers stay while they fade.
            QCOMPARE(sizeText(f.total), QStringLiteral("26.0 GB"));
        }
        QCOMPARE(previous, 8.0);
        QCOMPARE(frame(3.85).cardOpacity, 0.0);
    }

    void aNegativeTimeIsTheStart() {
        for (const double t : {-1.0, -4.0, std::numeric_limits<double>::quiet_NaN()}) {
            const Frame f = frame(t);
            QCOMPARE(f.u, 0.0);
            QCOMPARE(f.shadowOpacity, 1.0);
            QCOMPARE(f.total, 0.0);
        }
    }

    void everySymbolTheDrawingsShowHasAnIcon() {
        for (const Cache& cache : caches()) QVERIFY2(Symbols::table().contains(cache.symbol), cache.symbol);
        // Caches a Linux machine has.
        QStringList names;
        for (const Cache& cache : caches()) names << QString::fromUtf8(cache.name);
        QCOMPARE(names, (QStringList{QStringLiteral(".gradle"), QStringLiteral("model-8b.gguf"),
                                     QStringLiteral("node_modules")}));
        for (const char* symbol : {"link", "sparkles"}) QVERIFY2(Symbols::table().contains(symbol), symbol);
    }
};

}  // namespace velmora::test::devCachesArtSceneTests

VELMORA_APP_TEST("DevCachesArtScene", velmora::test::devCachesArtSceneTests::DevCachesArtSceneTests)

#include "DevCachesArtSceneTests.moc"
