// The unused-items drawing's frames: the entrance, nothing checked before the
// loop starts (nor for negative or NaN times), the rest pose, the check's
// pop and its scales, the rows' check order, the reset fading checks and
// highlights together, the seamless loop, and which row shows which icon.
#include <cmath>
#include <limits>

#include <QColor>
#include <QTest>
#include <QVariantList>

#include "AppTestRegistry.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/WhatsNew/Art/ArtInk.hpp"
#include "Features/WhatsNew/Art/ArtFrames.hpp"
#include "Features/WhatsNew/Art/UnusedArtScene.hpp"
#include "Platform/Symbols.hpp"

// A namespace of its own: the scene's names it uses unqualified stay out of
// the other suites compiled beside it.
namespace velmora::test::unusedArtSceneTests {

using namespace UnusedArtScene;

namespace {

// The bound is inclusive, and a NaN on either side makes the comparison false, so it counts as a
// mismatch. QCOMPARE's tolerance for doubles is relative and leaves next to nothing around 0.0,
// hence this absolute one for computed values.
bool near(double a, double b, double within = 1e-9) {
    return std::abs(a - b) <= within;
}

// Leaves out lt on purpose: frames at lt 3.8 and lt 0 have to count as the same picture. Checks
// and highlights get 1e-6 instead of 1e-9, which leaves room for rounding in the loop time.
bool samePicture(const Frame& a, const Frame& b) {
    if (!near(a.panelOpacity, b.panelOpacity) || !near(a.panelScale, b.panelScale)) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const Row &x = a.rows[i], &y = b.rows[i];
        if (!near(x.opacity, y.opacity) || !near(x.offsetX, y.offsetX) || !near(x.flag, y.flag, 1e-6))
            return false;
        for (std::size_t p = 0; p < 2; ++p) {
            if (!near(x.pills[p].checked, y.pills[p].checked, 1e-6)) return false;
        }
    }
    return true;
}

}  // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data is no test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class UnusedArtSceneTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEntranceStartsTransparent() {
        const Frame f = frame(0);
        QCOMPARE(f.panelOpacity, 0.0);
        QCOMPARE(f.panelScale, 0.97);
        for (const Row& r : f.rows) {
            QCOMPARE(r.opacity, 0.0);
            QCOMPARE(r.offsetX, 14.0);
        }
        // The panel is in by 0.35; the rows come in 0.12 s apart, each over 0.45 s.
        QCOMPARE(frame(0.35).panelOpacity, 1.0);
        QCOMPARE(frame(0.35).panelScale, 1.0);
        // Row 0 comes in from 0.15 to 0.60, row 1 from 0.27 to 0.72 and row 2 from 0.39 to 0.84.
        // The last row is thus still settling for 0.04 s after the loop starts at 0.8.
        for (int i = 0; i < 3; ++i) {
            const double from = 0.15 + 0.12 * i;
            QCOMPARE(row(i, from).opacity, 0.0);
            const Row half = row(i, from + 0.2);
            QVERIFY(half.opacity > 0 && half.opacity < 1);
            // One eased value drives both: the offset is whatever part of the 14 the opacity has
            // yet to cover.
            QVERIFY(near(half.offsetX, 14 * (1 - half.opacity)));
            QVERIFY(near(row(i, from + 0.45).opacity, 1));
            QVERIFY(near(row(i, from + 0.45).offsetX, 0));
        }
        // At 0.4 the rows are 0.25, 0.13 and 0.01 s into their 0.45 s, so all three are under way
        // and their opacities must differ.
        QVERIFY(row(0, 0.4).opacity > row(1, 0.4).opacity);
        QVERIFY(row(1, 0.4).opacity > row(2, 0.4).opacity);
    }

    void nothingIsCheckedBeforeTheLoop_data() {
        // QFETCH looks a column up by name and type, so the values streamed in must be doubles:
        // 0.0, not 0.
        QTest::addColumn<double>("t");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("mid entrance") << 0.4;
        QTest::newRow("just before the loop") << 0.7999;
        QTest::newRow("the loop's start") << 0.8;
        QTest::newRow("negative") << -3.0;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void nothingIsCheckedBeforeTheLoop() {
        QFETCH(double, t);
        const Frame f = frame(t);
        QCOMPARE(f.lt, 0.0);
        for (const Row& r : f.rows) {
            QCOMPARE(r.flag, 0.0);
            for (const Pill& p : r.pills) {
                QCOMPARE(p.checked, 0.0);
                QCOMPARE(p.k, 0.0);
                QCOMPARE(p.scale, 1.0);
            }
        }
        // NaN fails t <= 0 and needs its own test. Times inside the entrance are excluded because
        // their panel and rows differ from frame(0).
        if (t <= 0 || std::isnan(t)) QVERIFY(samePicture(f, frame(0)));
    }

    void theRestPoseChecksEverything() {
        for (const double t : {timing.rest(), timing.stop()}) {
            const Frame f = frame(t);
            // 3.3 is 0.8 + 2.5, and 23.3 is 0.8 + 5 x 4 + 2.5, so the clock halts at the same pose
            // five loops later. The last highlight is done at lt 1.92 and the reset begins at
            // 3.35, so 2.5 lies where nothing moves.
            QVERIFY(near(f.lt, 2.5));
            QCOMPARE(f.panelOpacity, 1.0);
            for (const Row& r : f.rows) {
                QCOMPARE(r.opacity, 1.0);
                QCOMPARE(r.offsetX, 0.0);
                QCOMPARE(r.flag, 1.0);
                for (const Pill& p : r.pills) {
                    QCOMPARE(p.checked, 1.0);
                    QCOMPARE(p.k, 1.0);
                    QCOMPARE(p.scale, 1.0);
                    QCOMPARE(p.markScale, 1.0);
                }
            }
        }
        QCOMPARE(timing.rest(), 3.3);
        QCOMPARE(timing.stop(), 23.3);
    }

    void aCheckPopsAndSettles_data() {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("pillScale");
        QTest::addColumn<double>("markScale");
        QTest::addColumn<double>("k");
        QTest::newRow("unchecked") << 0.0 << 1.0 << 0.4 << 0.0;
        QTest::newRow("half way") << 0.3 << 1.0 << 0.4 + 0.6 * SceneTiming::back(0.3)
                                  << SceneTiming::back(0.3);
        // The ease peaks near 0.63 at about 1.057. The pill takes 0.72 of the excess, 1 + 0.72 x
        // 0.057 = 1.041, the mark 0.4 + 0.6 x 1.057 = 1.034, and k stops at 1.
        QTest::newRow("overshoot") << 0.63 << 1.041 << 1.034 << 1.0;
        QTest::newRow("checked") << 1.0 << 1.0 << 1.0 << 1.0;
    }
    void aCheckPopsAndSettles() {
        QFETCH(double, progress);
        QFETCH(double, pillScale);
        QFETCH(double, markScale);
        QFETCH(double, k);
        const Pill p = pill(SceneTiming::back(progress));
        // The table's scales are rounded to three decimals, hence 0.001 here, while k is held to
        // the default 1e-9.
        QVERIFY2(near(p.scale, pillScale, 0.001), qPrintable(QString::number(p.scale)));
        QVERIFY2(near(p.markScale, markScale, 0.001), qPrintable(QString::number(p.markScale)));
        QVERIFY(near(p.k, k));
    }

    void theLargestPopIsAboutFourPercent() {
        // Through a whole loop, no pill swells past 1 + 0.72 x the ease's peak.
        double largest = 0, largestMark = 0;
        for (double lt = 0; lt < 4; lt += 0.001) {
            // The temporary frame lives through the loop because rows is a data member of it; a
            // function returning a reference to the rows would not keep it alive.
            for (const Row& r : frame(0.8 + lt).rows) {
                for (const Pill& p : r.pills) {
                    largest = std::max(largest, p.scale);
                    largestMark = std::max(largestMark, p.markScale);
                    QVERIFY(p.k >= 0 && p.k <= 1);
                }
            }
        }
        // The lower bound matters too: it fails if the pop vanishes or the sampling misses the
        // peak. A check takes 0.3 s, so steps of 0.001 pass close to it.
        QVERIFY2(largest > 1.039 && largest < 1.042, qPrintable(QString::number(largest)));
        QVERIFY2(largestMark > 1.032 && largestMark < 1.036, qPrintable(QString::number(largestMark)));
    }

    void theRowsAreCheckedInTurn_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("application") << 0;
        QTest::newRow("folder") << 1;
        QTest::newRow("worktree") << 2;
    }
    void theRowsAreCheckedInTurn() {
        QFETCH(int, index);
        // The loop begins at 0.8, the first check 0.2 later, and the rows follow 0.5 apart: 1.0,
        // 1.5 and 2.0.
        const double start = 0.8 + 0.2 + 0.5 * index;
        // Returns a copy of the row, since the frame it comes from is gone when the lambda ends.
        const auto at = [index](double t) { return frame(t).rows[static_cast<std::size_t>(index)]; };
        // "Not opened" first, then "not changed" 0.22 s later, then the highlight 0.2 s after that.
        QVERIFY(near(at(start).pills[0].checked, 0.0));
        QVERIFY(at(start + 0.1).pills[0].checked > 0);
        QVERIFY(near(at(start + 0.22).pills[1].checked, 0.0));
        QVERIFY(at(start + 0.3).pills[1].checked > 0);
        QVERIFY(near(at(start + 0.3).pills[0].checked, 1.0));
        QVERIFY(near(at(start + 0.42).flag, 0.0));
        QVERIFY(at(start + 0.5).flag > 0);
        QVERIFY(near(at(start + 0.52).pills[1].checked, 1.0));
        QVERIFY(near(at(start + 0.72).flag, 1.0));
        // The next row waits until this one's first check is done.
        if (index < 2) {
            // start + 0.5 is the very moment the next row begins. This row's highlight still runs
            // until start + 0.72, so the rows overlap.
            QVERIFY(near(frame(start + 0.5).rows[static_cast<std::size_t>(index + 1)].pills[0].checked, 0.0));
        }
    }

    void theResetFadesChecksWithHighlights() {
        for (double lt = 3.35; lt <= 3.8; lt += 0.01) {
            for (const Row& r : frame(0.8 + lt).rows) {
                QVERIFY2(near(r.pills[0].checked, r.flag) && near(r.pills[1].checked, r.flag),
                         qPrintable(QString::number(lt)));
            }
        }
        QCOMPARE(frame(0.8 + 3.35).rows[2].flag, 1.0);
        // 3.575 is halfway between 3.35 and 3.8; the wide range leaves the shape of the fade open.
        const double mid = frame(0.8 + 3.575).rows[0].flag;
        QVERIFY(mid > 0.2 && mid < 0.8);
        // At 3.80 every row looks as at the loop's start, and stays so until the seam.
        for (const double lt : {3.8, 3.9, 3.9999}) QVERIFY(samePicture(frame(0.8 + lt), frame(0.8 + 4)));
        QVERIFY(samePicture(frame(0.8 + 4 - 1e-9), frame(0.8 + 4)));
        // At lt 1.3 row 1's highlight and row 2's first check are both in motion, so a drift
        // between loops would show.
        QVERIFY(samePicture(frame(0.8 + 4 * 3 + 1.3), frame(0.8 + 1.3)));
    }

    void aColourlessItemShowsTheWorktreeGlyph() {
        QCOMPARE(items()[0].hex, std::optional<std::uint32_t>(0x4A7DFF));
        QCOMPARE(items()[1].hex, std::optional<std::uint32_t>(0x2DD4BF));
        QVERIFY(!items()[2].hex.has_value());
        const QVariantList rows =
            ArtFrames().unused(timing.rest()).value(QStringLiteral("rows")).toList();
        // Stops the test before rows[i] could run past a short list; a missing key would give an
        // empty one.
        QCOMPARE(rows.size(), 3);
        // An old Docker image and a folder by its last change: Linux has no
        // app bundles, and records no date anything was opened.
        const QStringList names{QStringLiteral("postgres:13"), QStringLiteral("old-renders"),
                                QStringLiteral("feature/onboarding")};
        for (int i = 0; i < 3; ++i) {
            const QVariantMap r = rows[i].toMap();
            QCOMPARE(r.value(QStringLiteral("name")).toString(), names[i]);
            QCOMPARE(r.value(QStringLiteral("worktree")).toBool(), i == 2);
            QCOMPARE(r.value(QStringLiteral("mono")).toBool(), i == 2);
            // A tile's ink is its category colour fully lit.
            const QColor ink = r.value(QStringLiteral("color")).value<QColor>();
            // The third item has no colour, and dereferencing its empty optional would be
            // undefined.
            if (i != 2) QCOMPARE(ink, ArtInk::category(*items()[static_cast<std::size_t>(i)].hex, 1).color());
        }
        QCOMPARE(rows[0].toMap().value(QStringLiteral("age")).toString(), QStringLiteral("Pulled 2 yr ago"));
        QCOMPARE(rows[1].toMap().value(QStringLiteral("age")).toString(), QStringLiteral("Changed 14 mo ago"));
        for (const QVariant& row : rows)
            QVERIFY(!row.toMap().value(QStringLiteral("age")).toString().contains(QStringLiteral("Opened")));
        QCOMPARE(rows[2].toMap().value(QStringLiteral("age")).toString(), QStringLiteral("Worktree, 9 mo"));
    }

    void everySymbolHasAnIcon() {
        // The symbol doubles as the failure message, so a missing icon is named.
        for (const Item& item : items()) QVERIFY2(Symbols::table().contains(item.symbol), item.symbol);
        for (const char* symbol : {"eye.slash", "pencil", "checkmark"})
            QVERIFY2(Symbols::table().contains(symbol), symbol);
    }
};

}  // namespace velmora::test::unusedArtSceneTests

VELMORA_APP_TEST("UnusedArtScene", velmora::test::unusedArtSceneTests::UnusedArtSceneTests)

#include "UnusedArtSceneTests.moc"
