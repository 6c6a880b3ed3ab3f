// The tray glyph as images, its alpha read at each tile's centre and near its
// bottom, and the pulse on the test clock.
#include <set>

#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "DiskWatch/MenuBarIconFill.hpp"
#include "Platform/ColorSchemeSetting.hpp"
#include "Shell/TrayPanel/MenuBarGlyph.hpp"
#include "Shell/TrayPanel/MenuBarPulse.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
// The edge in pixels of each test image. The probes below map an 18 by 16 unit grid onto it: the
// scale is 44 / 18, about 2.44, so the grid is about 39.1 pixels high.
constexpr int side = 44;

// Tiles in drawing order a, b, e, c, d.
enum Tile { a, b, e, c, d };

// Reads one pixel on the tile's vertical middle line; `fromTop` runs from 0 at the tile's top edge
// to 1 at its bottom. The grid fills the whole width but not the height, so only y gets an offset,
// about 2.44 pixels, which centres it.
double alphaAt(const QImage& image, Tile tile, double fromTop) {
    const QRectF rect = MenuBarGlyph::tileRect(tile);
    const double scale = side / 18.0;
    const double offset = (side - 16 * scale) / 2;
    const QPointF point((rect.center().x()) * scale, (rect.top() + rect.height() * fromTop) * scale + offset);
    return QColor::fromRgba(image.pixel(point.toPoint())).alphaF();
}

// The centre of tile `tile` in an image of `side` pixels.
QPoint alphaPoint(Tile tile) {
    // The same mapping as in alphaAt with `fromTop` at 0.5; the two have to change together.
    const QRectF rect = MenuBarGlyph::tileRect(tile);
    const double scale = side / 18.0;
    const double offset = (side - 16 * scale) / 2;
    return QPointF(rect.center().x() * scale, rect.center().y() * scale + offset).toPoint();
}

// The tolerance covers alpha stored in 8 bits, where 0.3 cannot be held exactly, and still tells
// apart the closest levels expected here, 0.45 and 0.6.
bool near(double value, double expected) {
    return std::abs(value - expected) < 0.02;
}

// A fraction of 0 still gives fills, which draw unlit tiles; `std::nullopt`, the state without a
// scan, draws every tile solid.
MenuBarGlyph::Fills fillsAt(double fraction) {
    return MenuBarIconFill::tileFills(fraction, 50);
}

}  // namespace

// Each slot builds its own clock, images and pulse, so the cases share no state and can run in any
// order. Q_OBJECT in a .cpp file needs the .moc included after the class.
class MenuBarGlyphTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theGlyphsAlphaPerTile() {
        struct Row {
            const char* name;
            MenuBarGlyph::Fills fills;
            // Lifts only the active tile's unfilled part: from 0.3 at rest by 0.3 times the pulse,
            // so 0.5 gives 0.45 and 1 gives 0.6.
            double pulse;
            // Per tile in drawing order: alpha at the centre and near the bottom.
            std::array<std::pair<double, double>, 5> alpha;
        };
        const std::pair<double, double> solid{1, 1}, unlit{0.3, 0.3};
        const std::vector<Row> rows{
            {"no scan", std::nullopt, 0, {{solid, solid, solid, solid, solid}}},
            {"0, at rest", fillsAt(0), 0, {{unlit, unlit, unlit, unlit, unlit}}},
            {"0, pulse at its height", fillsAt(0), 1, {{{0.6, 0.6}, unlit, unlit, unlit, unlit}}},
            {"0, half a pulse", fillsAt(0), 0.5, {{{0.45, 0.45}, unlit, unlit, unlit, unlit}}},
            // c half filled from the bottom and active.
            {"0.5", fillsAt(0.5), 1, {{solid, unlit, unlit, {0.6, 1}, solid}}},
            {"0.019", fillsAt(0.019), 0, {{unlit, unlit, unlit, unlit, unlit}}},
            {"1", fillsAt(1), 1, {{solid, solid, solid, solid, solid}}},
        };
        for (const auto& row : rows) {
            const auto image = MenuBarGlyph::image(row.fills, row.pulse, side, Qt::white);
            // The enum's values serve both as tileRect's index and as the index into `alpha`, so
            // its order must stay that of the rows' columns.
            for (int tile = a; tile <= d; ++tile) {
                // At half full, the edge of c's fill lies on its centre, where a reading would
                // depend on rounding. A quarter from the top is clearly in the unfilled part, and
                // 0.85 clearly in the filled one.
                const auto centre =
                    alphaAt(image, static_cast<Tile>(tile), row.fills && tile == c ? 0.25 : 0.5);
                const auto bottom = alphaAt(image, static_cast<Tile>(tile), 0.85);
                const auto message = QStringLiteral("%1, tile %2: %3 / %4")
                                         .arg(QString::fromLatin1(row.name))
                                         .arg(tile)
                                         .arg(centre)
                                         .arg(bottom);
                QVERIFY2(near(centre, row.alpha[tile].first) && near(bottom, row.alpha[tile].second),
                         qPrintable(message));
            }
        }
        // Between the tiles nothing is painted.
        QCOMPARE(QColor::fromRgba(MenuBarGlyph::image(std::nullopt, 0, side, Qt::white).pixel(0, 0)).alpha(),
                 0);
        QCOMPARE(MenuBarGlyph::icon(std::nullopt, 0).availableSizes().size(), 2);
    }

    // The order of precedence: a recognised chosen value, then the desktop, then the scheme.
    void theInkFollowsThePanel() {
        using Scheme = ColorSchemeSetting::Scheme;
        struct Row {
            // Names the ink, not the panel: "dark" gives black even under a dark scheme. An
            // unknown word such as "grey" counts as unset, so KDE's light scheme decides.
            const char* chosen;
            // A colon-separated list matched without regard to case. GNOME-Flashback wins over the
            // GNOME entry beside it.
            const char* desktops;
            // Absent when no scheme could be read; the ink is then white, as with no preference.
            std::optional<Scheme> scheme;
            QColor ink;
        };
        const QColor white(Qt::white), black(Qt::black);
        const std::vector<Row> rows{
            // KDE, XFCE and the like: the panel follows the scheme.
            {"", "KDE", Scheme::light, black},
            {"", "KDE", Scheme::dark, white},
            {"", "XFCE", Scheme::noPreference, white},
            {"", "KDE", std::nullopt, white},
            {"", "", Scheme::light, black},
            // GNOME Shell's top bar is dark in the light scheme too.
            {"", "GNOME", Scheme::light, white},
            {"", "ubuntu:GNOME", Scheme::light, white},
            {"", "gnome", Scheme::light, white},
            {"", "Unity", Scheme::light, white},
            {"", "GNOME-Classic:GNOME", Scheme::light, white},
            // GNOME Flashback's panel follows the theme.
            {"", "GNOME-Flashback:GNOME", Scheme::light, black},
            {"", "GNOME-Flashback:GNOME", Scheme::dark, white},
            // The variable has the last word.
            {"dark", "GNOME", Scheme::dark, black},
            {"light", "KDE", Scheme::light, white},
            {"grey", "KDE", Scheme::light, black},
        };
        for (const auto& row : rows) {
            const auto ink = MenuBarGlyph::inkFor(QString::fromLatin1(row.chosen), QString::fromLatin1(row.desktops),
                                                  row.scheme);
            // In the message -1 stands for an absent scheme.
            QVERIFY2(ink == row.ink, qPrintable(QStringLiteral("%1 / %2 / %3: %4")
                                                    .arg(QString::fromLatin1(row.chosen),
                                                         QString::fromLatin1(row.desktops))
                                                    .arg(row.scheme ? static_cast<int>(*row.scheme) : -1)
                                                    .arg(ink.name())));
        }
        // Black ink paints the glyph black.
        const auto image = MenuBarGlyph::image(std::nullopt, 0, side, black);
        const QColor centre = QColor::fromRgba(image.pixel(alphaPoint(c)));
        // Checked before the colour, because a fully transparent pixel also reads as RGB 0 and
        // would pass for black.
        QCOMPARE(centre.alpha(), 255);
        QCOMPARE(centre.rgb() & 0xffffff, 0u);
    }

    void thePortalsSchemeIsRead() {
        using Scheme = ColorSchemeSetting::Scheme;
        // Puts a value in a D-Bus variant inside a QVariant, the nesting that parse has to undo.
        const auto wrapped = [](const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); };
        QCOMPARE(ColorSchemeSetting::parse(QVariant(0u)), std::optional(Scheme::noPreference));
        QCOMPARE(ColorSchemeSetting::parse(QVariant(1u)), std::optional(Scheme::dark));
        QCOMPARE(ColorSchemeSetting::parse(QVariant(2u)), std::optional(Scheme::light));
        // A signed integer is accepted like the unsigned one.
        QCOMPARE(ColorSchemeSetting::parse(QVariant(2)), std::optional(Scheme::light));
        // Read wraps the value twice.
        QCOMPARE(ColorSchemeSetting::parse(wrapped(wrapped(QVariant(2u)))), std::optional(Scheme::light));
        // An unknown number gives no scheme at all, not noPreference.
        QCOMPARE(ColorSchemeSetting::parse(QVariant(3u)), std::nullopt);
        QCOMPARE(ColorSchemeSetting::parse(QVariant(QStringLiteral("light"))), std::nullopt);
        // A bool converts to 1, which would read as dark, so the value's type has to be checked
        // before any conversion.
        QCOMPARE(ColorSchemeSetting::parse(QVariant(true)), std::nullopt);
        QCOMPARE(ColorSchemeSetting::parse(QVariant()), std::nullopt);
    }

    void thePulseStepsInFifthsOnTheClock() {
        TestClock clock;
        const Date start{std::chrono::seconds(1'800'000'000)};
        // Schedule and time come from the same clock, so ticks and levels advance together without
        // real waiting.
        MenuBarPulse pulse(clock.schedule(), [&] { return start + clock.now(); });
        QSignalSpy changes(&pulse, &MenuBarPulse::levelChanged);
        // With the second argument true the pulse stays stopped and leaves nothing scheduled,
        // though the first asks it to run.
        pulse.setRunning(true, true);
        QVERIFY(!pulse.isRunning());
        QCOMPARE(clock.alive(), std::size_t(0));

        pulse.setRunning(true, false);
        QVERIFY(pulse.isRunning());
        // A repeated start must not add a second scheduled call, or the ticks would double.
        pulse.setRunning(true, false);
        QCOMPARE(clock.alive(), std::size_t(1));
        // The set is compared exactly below, so each level must be the very double of its literal:
        // 3 / 5.0 equals 0.6, while 3 * 0.2 does not.
        std::set<double> seen;
        for (int i = 0; i < 12; ++i) {
            clock.advance(MenuBarPulse::tickInterval);
            seen.insert(pulse.level());
            QVERIFY(std::abs(pulse.level() * 5 - std::round(pulse.level() * 5)) < 1e-9);
        }
        // Two seconds make one whole pulse.
        QCOMPARE(seen, (std::set<double>{0, 0.2, 0.4, 0.6, 0.8, 1}));
        const int before = changes.count();
        // The clock has not moved since the last tick, so the level is the same and no signal may
        // be sent.
        pulse.tick();
        QCOMPARE(changes.count(), before);
        // Stopping returns the level to 0 from wherever the pulse was and drops the pending call.
        pulse.setRunning(false, false);
        QCOMPARE(pulse.level(), 0.0);
        QCOMPARE(clock.alive(), std::size_t(0));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MenuBarGlyph", velmora::test::MenuBarGlyphTests)

#include "MenuBarGlyphTests.moc"
