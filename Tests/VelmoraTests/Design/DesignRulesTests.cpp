// The design system's pure rules, without a window: brand blends, timing
// curves and keyframes, category colours, type sizes, the views' byte,
// count, path and date texts, and the safety tiers; and, in one offscreen
// window, the dark palette its stock controls take.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/SafetyTier.hpp"
#include "Design/DesignRuntime.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/BrandCurve.hpp"
#include "Design/Theme/BrandRGB.hpp"
#include "Design/Theme/Theme.hpp"
#include "Design/Theme/WindowPalette.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ByteUnits.hpp"
#include "Platform/Symbols.hpp"
#include "State/Boot/IndexBootScreen.hpp"

namespace velmora::test {

namespace {

// The tolerance is absolute and its end is included. A NaN on either side makes the comparison
// false, so it fails a check and can't slip through.
bool designRulesNear(double a, double b, double tolerance = 1e-9) {
    return std::fabs(a - b) <= tolerance;
}

// The pixels drawn (more than half opaque) in a part of a square image, the
// part given in fractions of its side.
int inkedPixels(const QImage& image, const QRectF& part) {
    // The width serves for both directions, so the image must be square.
    const int side = image.width();
    // Left and top are rounded down, right and bottom up and then one back, so every pixel the
    // part touches is counted. On a side of 16, the span 0.45 to 0.55 goes from 7.2 to 8.8 and
    // covers pixels 7 and 8. A span that ends at 1 stops at pixel 15, inside the image.
    const QRect pixels(QPoint(static_cast<int>(std::floor(part.left() * side)),
                              static_cast<int>(std::floor(part.top() * side))),
                       QPoint(static_cast<int>(std::ceil(part.right() * side)) - 1,
                              static_cast<int>(std::ceil(part.bottom() * side)) - 1));
    int count = 0;
    // Each comparison adds 0 or 1. Alpha 128 itself does not count as drawn, so faint edge pixels
    // leave a part empty.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) count += image.pixelColor(x, y).alpha() > 128;
    return count;
}

// Takes two corners. The four-number constructor of QRectF would read the last two as width and
// height, so 0.45, 0.82, 0.55, 0.9 would become a far larger part than the meant 0.1 by 0.08.
QRectF symbolPart(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// What a symbol's picture must show: parts with ink and parts without.
struct SymbolPicture {
    const char* symbol;
    // One inked pixel is enough for a drawn part to pass.
    std::vector<QRectF> drawn;
    // One inked pixel is enough for an empty part to fail, so these parts must keep clear of
    // strokes at the smallest size tested.
    std::vector<QRectF> empty;
};

// Restores the display locale a test changes.
struct DisplayLocaleScope {
    // Set before the constructor's body runs, so it holds the locale from before the change.
    // Having no locale set is a state of its own and is restored the same way.
    std::optional<std::string> saved = ByteUnits::displayLocale();
    explicit DisplayLocaleScope(std::optional<std::string> locale) { ByteUnits::setDisplayLocale(std::move(locale)); }
    // Runs on every way out of a test, also when a failed QCOMPARE returns early, so the next test
    // doesn't inherit the locale.
    ~DisplayLocaleScope() { ByteUnits::setDisplayLocale(saved); }
};

}  // namespace

// Each slot is one test. A slot whose name ends in _data fills a table for the slot of the same
// name, which Qt Test then runs once per row; QFETCH there must use the column's exact name and
// type.
class DesignRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mixBlendsPremultiplied() {
        const BrandRGB vel = BrandRGB::bytes(46, 46, 54);
        const BrandRGB tileA = BrandRGB::bytes(166, 77, 255);
        // Both colours are opaque, so the blend is the plain mean of each channel: (46 + 166) / 2
        // = 106, (46 + 77) / 2 = 61.5 and (54 + 255) / 2 = 154.5. The halves show that the
        // channels are not rounded to whole bytes.
        const BrandRGB half = BrandRGB::mix(vel, tileA, 0.5);
        QVERIFY(designRulesNear(half.red, 106 / 255.0) && designRulesNear(half.green, 61.5 / 255.0) &&
                designRulesNear(half.blue, 154.5 / 255.0));
        QCOMPARE(half.alpha, 1.0);

        // No extrapolation beyond the ends.
        QCOMPARE(BrandRGB::mix(vel, tileA, -0.5), vel);
        // A t of 1.5 counts as 1 and, in the line before, one of -0.5 as 0; both ends come back
        // exactly.
        QCOMPARE(BrandRGB::mix(vel, tileA, 1.5), tileA);

        // Both transparent: b's colour, still transparent.
        const BrandRGB clearA{0.1, 0.2, 0.3, 0};
        const BrandRGB clearB{0.7, 0.8, 0.9, 0};
        // With a result alpha of 0 there is nothing to divide the premultiplied colour by, so b's
        // colour is taken whole. A plain blend at 0.3 would have given a red of 0.28.
        QCOMPARE(BrandRGB::mix(clearA, clearB, 0.3), (BrandRGB{0.7, 0.8, 0.9, 0}));

        // A transparent start lends no colour: b's colour at alpha t.
        const BrandRGB solidB{0.7, 0.8, 0.9, 1};
        // Only b has weight here: its red is 0.7 * t before the division by the alpha t, which
        // gives 0.7 for every t. A blend without premultiplying would give 0.16 at t = 0.1, a
        // visible tint from a colour that isn't there.
        for (const double t : {0.1, 0.5, 0.9}) {
            const BrandRGB m = BrandRGB::mix(clearA, solidB, t);
            QVERIFY(designRulesNear(m.red, 0.7) && designRulesNear(m.green, 0.8) &&
                    designRulesNear(m.blue, 0.9));
            QVERIFY(designRulesNear(m.alpha, t));
        }
    }

    void curvesAreTheNamedBeziers() {
        // The curve's value at a given time is found numerically, so the tolerance is far wider
        // than the default one.
        QVERIFY(designRulesNear(BrandCurve::out().valueForProgress(0.5), 0.94608, 5e-4));
        // The addresses are taken from what the functions return, so each must return a reference
        // to a curve that lives on, not a temporary.
        for (const QEasingCurve* curve : {&BrandCurve::out(), &BrandCurve::inOut(), &BrandCurve::easeIn(),
                                          &BrandCurve::cssEaseInOut(), &BrandCurve::loader()}) {
            QVERIFY(designRulesNear(curve->valueForProgress(0), 0, 1e-6));
            QVERIFY(designRulesNear(curve->valueForProgress(1), 1, 1e-6));
        }
        // Symmetric curves pass through the middle.
        QVERIFY(designRulesNear(BrandCurve::inOut().valueForProgress(0.5), 0.5, 1e-3));
        QVERIFY(designRulesNear(BrandCurve::cssEaseInOut().valueForProgress(0.5), 0.5, 1e-3));
    }

    void keyframesSampleEachSegment() {
        // The reference keeps the temporary curve alive to the end of the test. With a linear
        // curve the expected values are plain proportions between two frames.
        const auto& linear = QEasingCurve(QEasingCurve::Linear);
        // No frames at all give 0, whatever t is asked for.
        QCOMPARE(BrandCurve::keyframes(0.5, {}, linear), 0.0);
        // A single frame has no segment to sample, so its value holds before, at and after its own
        // offset of 0.3.
        for (const double t : {-1.0, 0.0, 0.3, 5.0}) {
            QCOMPARE(BrandCurve::keyframes(t, {{0.3, 7}}, linear), 7.0);
        }
        const std::vector<Keyframe> frames{{0, 0}, {1, 10}, {2, 4}};
        // Before the first frame its value is held; nothing is extended backwards.
        QCOMPARE(BrandCurve::keyframes(-1, frames, linear), 0.0);
        // Halfway from 0 to 10.
        QCOMPARE(BrandCurve::keyframes(0.5, frames, linear), 5.0);
        // Halfway from 10 down to 4. Progress is counted within the segment from 1 to 2, not over
        // the whole list.
        QCOMPARE(BrandCurve::keyframes(1.5, frames, linear), 7.0);
        // Past the last frame its value is held.
        QCOMPARE(BrandCurve::keyframes(3, frames, linear), 4.0);
        // The curve shapes every segment.
        QVERIFY(designRulesNear(BrandCurve::keyframes(0.5, frames, BrandCurve::out()), 9.4608, 5e-3));
        // Two frames at one offset: the later value once t passes it.
        const std::vector<Keyframe> jump{{0, 0}, {1, 1}, {1, 5}, {2, 5}};
        // Just past offset 1 the segment runs from the second frame there to the last one, both 5,
        // so the result is exactly 5. The two frames at offset 1 span no time, and a division by
        // their distance must not come into the result.
        QCOMPARE(BrandCurve::keyframes(1.0001, jump, linear), 5.0);
    }

    void categoryColoursAndTypeSizes() {
        // Having no category gives the same colour as Category::other.
        QCOMPARE(Theme::color(std::optional<Category>{}), QColor(91, 97, 114));
        QCOMPARE(Theme::color(Category::other), QColor(91, 97, 114));
        QCOMPARE(Theme::color(Category::apps), Theme::color("catApps"));
        QCOMPARE(Theme::color(Category::systemData), Theme::color("catSystem"));
        QCOMPARE(Theme::color(Category::devCache), Theme::color("catDev"));
        QCOMPARE(Theme::color(Category::media), Theme::color("catMedia"));
        QCOMPARE(Theme::color(Category::documents), Theme::color("catDocs"));
        // QColor keeps its alpha as a whole number, so 0.08 comes back only nearly equal and needs
        // a tolerance.
        QVERIFY(designRulesNear(Theme::color("line").alphaF(), 0.08, 1e-4));
        QCOMPARE(Theme::color("fg2"), QColor(159, 159, 169));
        // Adding or removing a colour has to change this number too.
        QCOMPARE(Theme::colorTable().size(), 42);
        // Whole pixels, halves up.
        QCOMPARE(Theme::pixelSize(11.5), 12);
        // Rounding halves to the even number would give 8 here; 11.5 alone would not tell the two
        // rules apart, as both give 12.
        QCOMPARE(Theme::pixelSize(8.5), 9);
        QCOMPARE(Theme::pixelSize(13), 13);
        // The font table holds sizes in pixels, already rounded.
        QCOMPARE(Theme::fontTable().value(QStringLiteral("cardSubtitle")).value<QFont>().pixelSize(), 12);
    }

    // QML reads each colour and font by name, both as a property
    // (Theme.colors.fg2) and by a computed name (Theme.colors[tone]), and gets
    // the same value as C++; an unknown name gives undefined, so "|| fallback"
    // picks the fallback.
    void qmlReadsTheSameThemeAsCpp() {
        QQmlEngine engine;
        // Done before the component gets its text, because that text imports Velmora.Design and
        // setData compiles it at once.
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // The two functions are there for the computed names and are called from C++ below; the
        // plain properties read by a fixed name. The URL only names the text for error messages
        // and relative paths, nothing is loaded from it.
        component.setData(R"(
            import QtQuick
            import Velmora.Design
            QtObject {
                property var names: Theme.colorNames
                function colorNamed(name) { return Theme.colors[name] }
                function fontNamed(name) { return Theme.fonts[name] }
                property color fg2: Theme.colors.fg2
                property color line: Theme.colors.line
                property font mono: Theme.fonts.mono
                property color fallback: Theme.colors["noSuchColour"] || Theme.colors.fg3
            })",
                          QUrl(QStringLiteral("qrc:/DesignRulesTests.qml")));
        // create hands the object to the caller and gives null when the text does not compile; the
        // check below then prints the component's errors. The object is declared after the engine
        // and so is destroyed before it.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QStringList names = object->property("names").toStringList();
        // Compares the order as well as the names, and fixes the list the loop below goes through.
        QCOMPARE(names, Theme::colorTable().keys());
        for (const QString& name : names) {
            QVariant value;
            // The QML function has untyped parameters, so its argument and its result both have to
            // be passed as QVariant.
            QMetaObject::invokeMethod(object.get(), "colorNamed", Q_RETURN_ARG(QVariant, value),
                                      Q_ARG(QVariant, name));
            QCOMPARE(value.value<QColor>(), Theme::colorTable().value(name).value<QColor>());
        }
        for (const QString& name : Theme::fontTable().keys()) {
            QVariant value;
            QMetaObject::invokeMethod(object.get(), "fontNamed", Q_RETURN_ARG(QVariant, value),
                                      Q_ARG(QVariant, name));
            QCOMPARE(value.value<QFont>(), Theme::fontTable().value(name).value<QFont>());
        }
        // Without a fixed number, the loop above would pass on an empty table.
        QCOMPARE(Theme::fontTable().size(), 8);
        // A literal colour, since a comparison with the C++ table alone would pass if both sides
        // were wrong in the same way.
        QCOMPARE(object->property("fg2").value<QColor>(), QColor(159, 159, 169));
        QCOMPARE(object->property("line").value<QColor>(), Theme::color("line"));
        QCOMPARE(object->property("mono").value<QFont>().pixelSize(), 12);
        QCOMPARE(object->property("fallback").value<QColor>(), Theme::color("fg3"));
        // In C++ an unknown name gives black, a valid colour, where QML gets undefined and can
        // choose its fallback.
        QCOMPARE(Theme::color("noSuchColour"), QColor(Qt::black));
    }

    // The stock controls of a window (Qt Quick's folder dialog draws with
    // them) take the theme's palette from it, disabled texts included.
    void aWindowsStockControlsTakeTheDarkPalette() {
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // The button is made reachable from C++ through a property of the window. The window is
        // not set visible, so it is made but not shown.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            Window {
                width: 200; height: 100
                property Button button: open
                Button { id: open; text: "Open" }
            })",
                          QUrl(QStringLiteral("qrc:/DesignRulesPalette.qml")));
        std::unique_ptr<QObject> made(component.create());
        // Null both when nothing was made and when the object is no window, so the next check
        // covers the two.
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        QVERIFY2(window != nullptr, qPrintable(component.errorString()));
        auto* button = qvariant_cast<QObject*>(window->property("button"));
        QVERIFY(button != nullptr);
        // Goes through the palette by property names, first the group and then the role, because
        // the palette and its groups are plain objects to C++ here. A missing link gives an
        // invalid colour instead of a null access.
        const auto color = [](QObject* of, const char* group, const char* role) {
            auto* palette = qvariant_cast<QObject*>(of->property("palette"));
            auto* colors = palette != nullptr ? qvariant_cast<QObject*>(palette->property(group)) : nullptr;
            return colors != nullptr ? colors->property(role).value<QColor>() : QColor();
        };
        // The button starts with another colour, so the equality checked below comes from apply
        // and not from a default.
        QVERIFY(color(button, "active", "button") != Theme::color("elevated"));
        // Only the window is given the palette. The button's colours below show that the controls
        // inside inherit it.
        WindowPalette::apply(*window);
        QCOMPARE(color(window, "active", "window"), Theme::color("surface"));
        QCOMPARE(color(button, "active", "button"), Theme::color("elevated"));
        QCOMPARE(color(button, "active", "buttonText"), Theme::color("fg"));
        QCOMPARE(color(button, "inactive", "base"), Theme::color("card"));
        // The disabled group has colours of its own, so setting the active group alone would leave
        // disabled texts in the stock colour.
        QCOMPARE(color(button, "disabled", "text"), Theme::color("fg3"));
        QCOMPARE(color(button, "active", "highlightedText"), QColor(Qt::white));
    }

    void bytesInThreeForms_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("axis");
        // Below 1000 the bytes are written whole, with no decimals. The compact form leaves out
        // the space before the unit, here and in the rows below.
        QTest::newRow("zero") << qint64(0) << "0 B" << "0B" << "0 B";
        QTest::newRow("512") << qint64(512) << "512 B" << "512B" << "512 B";
        QTest::newRow("999") << qint64(999) << "999 B" << "999B" << "999 B";
        // The units step by 1000, not 1024. The axis form drops decimals that are zero, hence 1 KB
        // beside 1.00 KB.
        QTest::newRow("1000") << qint64(1000) << "1.00 KB" << "1.0KB" << "1 KB";
        // Under 100 the full form writes two decimals and the compact form one.
        QTest::newRow("99,940") << qint64(99'940) << "99.94 KB" << "99.9KB" << "99.9 KB";
        QTest::newRow("99,960: digits follow the value before rounding")
            << qint64(99'960) << "99.96 KB" << "100.0KB" << "100 KB";
        // At one decimal, 999.95 KB would round up to 1000.0 KB, so the value moves to the next
        // unit and is written as 1.00 MB instead.
        QTest::newRow("999,950 carries") << qint64(999'950) << "1.00 MB" << "1.0MB" << "1 MB";
        QTest::newRow("999,999 carries") << qint64(999'999) << "1.00 MB" << "1.0MB" << "1 MB";
        // The compact form writes the core's decimal text (half to even); the axis rounds half away from zero.
        QTest::newRow("1,250,000") << qint64(1'250'000) << "1.25 MB" << "1.2MB" << "1.3 MB";
        // From 100 on each form gives up a decimal: the full form writes one and the compact form
        // none.
        QTest::newRow("120 MB") << qint64(120'000'000) << "120.0 MB" << "120MB" << "120 MB";
        QTest::newRow("1,234,567,890") << qint64(1'234'567'890) << "1.23 GB" << "1.2GB" << "1.2 GB";
        QTest::newRow("1.5 GB") << qint64(1'500'000'000) << "1.50 GB" << "1.5GB" << "1.5 GB";
        // 123.456789 GB rounds to 123.5 with one decimal and to 123 with none.
        QTest::newRow("123,456,789,000") << qint64(123'456'789'000) << "123.5 GB" << "123GB" << "123.5 GB";
        // 2 * 10^15 bytes are 2000 TB, and all three forms leave them there instead of carrying on
        // to a larger unit.
        QTest::newRow("terabytes are the largest axis unit")
            << qint64(2'000'000'000'000'000) << "2000.0 TB" << "2000TB" << "2000 TB";
        // The unit follows the size without the sign, so -1500 is scaled to KB like 1500; compared
        // with its sign it would stay in bytes.
        QTest::newRow("negative") << qint64(-1500) << "-1.50 KB" << "-1.5KB" << "-1.5 KB";
        QTest::newRow("negative bytes") << qint64(-20) << "-20 B" << "-20B" << "-20 B";
    }
    void bytesInThreeForms() {
        QFETCH(qint64, bytes);
        QFETCH(QString, full);
        QFETCH(QString, compact);
        QFETCH(QString, axis);
        // No display locale is set for the length of this test, so the decimal point in the
        // expected texts doesn't depend on what was set before.
        const DisplayLocaleScope english{std::nullopt};
        QCOMPARE(QString::fromStdString(formatBytes(bytes)), full);
        QCOMPARE(QString::fromStdString(formatBytesCompact(bytes)), compact);
        QCOMPARE(QString::fromStdString(formatBytesAxis(bytes)), axis);
    }

    void figuresStayWithTheirUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");
        // The space between figure and unit becomes a no-break space, so a line can't wrap between
        // them. Both figures are treated, the signed one too; the other spaces stay as they are.
        QTest::newRow("two figures") << "Used 742 GB, +31.0 GB today"
                                     << QStringLiteral("Used 742\u00a0GB, +31.0\u00a0GB today");
        // The end of the text ends a unit just as a space does.
        QTest::newRow("at the end") << "Grew 31 GB" << QStringLiteral("Grew 31\u00a0GB");
        QTest::newRow("bytes") << "12 B left" << QStringLiteral("12\u00a0B left");
        // A decimal comma is part of the figure, so texts written for other locales are held
        // together as well.
        QTest::newRow("a decimal comma") << "1,20 PB" << QStringLiteral("1,20\u00a0PB");
        // "files" is no unit, and "Bytes" only begins with one. A unit must stand as a whole word.
        QTest::newRow("no unit after the figure") << "3 files in 2 Bytes folders" << "3 files in 2 Bytes folders";
        // A unit after a word is left alone, since there is no figure to hold it to.
        QTest::newRow("a unit without a figure") << "Used GB today" << "Used GB today";
        // Only a single space is replaced; two in a row leave the text as it was.
        QTest::newRow("two spaces") << "31  GB" << "31  GB";
        QTest::newRow("a unit ending a word") << "31 GBs" << "31 GBs";
        QTest::newRow("empty") << "" << "";
    }
    void figuresStayWithTheirUnits() {
        QFETCH(QString, text);
        QFETCH(QString, held);
        // The text passes through std::string as UTF-8 and back, which keeps the no-break space
        // intact.
        QCOMPARE(QString::fromStdString(figuresHeldToUnits(text.toStdString())), held);
    }

    void byteTicksAreRoundSteps() {
        // The second argument is the number of steps. 123,456,789 / 4 is about 30.9 million,
        // raised to the round step of 50 million, and four such steps follow the 0. The last tick
        // may therefore lie well above the value.
        QCOMPARE(niceByteTicks(123'456'789, 4), (std::vector<double>{0, 5e7, 1e8, 1.5e8, 2e8}));
        // 950 / 3 is about 317, raised to 500; three steps end at 1500.
        QCOMPARE(niceByteTicks(950, 3), (std::vector<double>{0, 500, 1000, 1500}));
        // 2500 / 4 is 625, raised to 1000; four steps end at 4000.
        QCOMPARE(niceByteTicks(2500, 4), (std::vector<double>{0, 1000, 2000, 3000, 4000}));
        // Zero, a negative value and NaN give the single tick 0. NaN needs care, because each
        // ordered comparison with it is false and a test for "not above zero" written as <= 0
        // would miss it.
        QCOMPARE(niceByteTicks(0, 4), (std::vector<double>{0}));
        QCOMPARE(niceByteTicks(-5, 4), (std::vector<double>{0}));
        QCOMPARE(niceByteTicks(std::nan(""), 4), (std::vector<double>{0}));
    }

    void countsFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << "en" << "12,345";
        QTest::newRow("German") << "de" << "12.345";
        // The separator here is U+2019, the right single quotation mark, and not the ASCII
        // apostrophe.
        QTest::newRow("Swiss German") << "de_CH" << QStringLiteral("12\u2019345");
    }
    void countsFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // The locale is set before the first formatCount and put back when the row is done, so the
        // rows don't affect each other.
        const DisplayLocaleScope scope{locale.toStdString()};
        QCOMPARE(QString::fromStdString(formatCount(12345)), expected);
        // Below a thousand there is nothing to group, so the text is the same in all three
        // locales.
        QCOMPARE(QString::fromStdString(formatCount(7)), QStringLiteral("7"));
    }

    void privateFoldersFoldOnlyWhereTheSystemDoes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folded");
        QTest::newRow("var") << "/private/var/folders/ab/T" << "/var/folders/ab/T";
        // The folder itself folds too, with nothing after its name.
        QTest::newRow("tmp itself") << "/private/tmp" << "/tmp";
        QTest::newRow("etc") << "/private/etc/hosts" << "/etc/hosts";
        // "tmpfiles" begins with "tmp", so a bare prefix comparison would wrongly give /tmpfiles,
        // which is another path.
        QTest::newRow("not a whole component") << "/private/tmpfiles" << "/private/tmpfiles";
        // A folder under /private is left alone unless it is one of those that fold, and Users is
        // not.
        QTest::newRow("another folder") << "/private/Users" << "/private/Users";
    }
    void privateFoldersFoldOnlyWhereTheSystemDoes() {
        QFETCH(QString, path);
        QFETCH(QString, folded);
        // The macOS rules are passed in, so their behaviour can be tested on another system.
        QCOMPARE(QString::fromStdString(withoutPrivatePrefix(path.toStdString(), PlatformPathRules::macOS())),
                 folded);
        // Linux keeps no folders behind /private: every path stays as it is.
        QCOMPARE(QString::fromStdString(withoutPrivatePrefix(path.toStdString())), path);
    }

    void homeBecomesATilde() {
        const std::string home = "/home/ada";
        // The home itself becomes "~", with no slash after it.
        QCOMPARE(abbreviateHome("/home/ada", home), std::string("~"));
        QCOMPARE(abbreviateHome("/home/ada/Documents/a.txt", home), std::string("~/Documents/a.txt"));
        // "/home/ada2" begins with the text of the home but is another folder. The match has to
        // end at a slash or at the end of the path.
        QCOMPARE(abbreviateHome("/home/ada2/more", home), std::string("/home/ada2/more"));
        QCOMPARE(abbreviateHome("/srv/data", home), std::string("/srv/data"));
        // A home behind /private folds before the comparison where the system folds.
        QCOMPARE(abbreviateHome("/var/root/x", "/private/var/root", PlatformPathRules::macOS()), std::string("~/x"));
        // A home at the root abbreviates only itself.
        QCOMPARE(abbreviateHome("/etc", "/"), std::string("/etc"));
    }

    void shortDatesNameMonthDayAndTime() {
        const Date date = dateFromUnix(1'700'000'000, 0);  // 2023-11-14 22:13:20 UTC
        // The time zone is given, so the expected hours don't depend on the machine's own.
        const Calendar utc("UTC", 1);
        const std::string english = formatShortDate(date, utc, "en_US");
        // Only parts of the text are looked for, not the whole of it, so the signs between date,
        // time and PM are free to differ.
        QVERIFY2(english.find("Nov 14") != std::string::npos, english.c_str());
        // 22:13 on the 12-hour clock.
        QVERIFY2(english.find("10:13") != std::string::npos && english.find("PM") != std::string::npos,
                 english.c_str());
        const std::string german = formatShortDate(date, utc, "de_DE");
        // The same moment on the 24-hour clock, which the locale chooses; the check below makes
        // sure no PM is left over.
        QVERIFY2(german.find("22:13") != std::string::npos, german.c_str());
        QVERIFY2(german.find("PM") == std::string::npos, german.c_str());
    }

    void updateLineCountsDownInMinutes() {
        using namespace std::chrono;
        // A fixed moment instead of the clock, so the remaining time is exact on every run.
        const system_clock::time_point start{seconds{1'700'000'000}};
        // An empty elapsed time means the update has not started, and no start time is passed.
        // Otherwise the start is passed together with a moment that many seconds later.
        const auto line = [&](double estimate, std::optional<double> elapsed) {
            if (!elapsed) return IndexBootScreen::updateLine(estimate, std::nullopt, start);
            return IndexBootScreen::updateLine(estimate, start,
                                               start + duration_cast<system_clock::duration>(duration<double>(*elapsed)));
        };
        // 64 seconds are 1.07 minutes and round to 1.
        QCOMPARE(line(64, std::nullopt), std::string("One time, about 1 min"));
        // 600 - 90 leaves 510 seconds, which is 8.5 minutes.
        QCOMPARE(line(600, 90), std::string("One time, about 9 min"));  // 8.5 rounds away from zero
        // 20 seconds is still "almost done", and 21 in the next line is not: the limit lies
        // between them.
        QCOMPARE(line(20, std::nullopt), std::string("One time, almost done"));
        QCOMPARE(line(21, std::nullopt), std::string("One time, about 1 min"));  // 0.35 is raised to 1
        // 60 - 200 leaves -140 seconds. Less than nothing left reads as "almost done", not as a
        // negative number of minutes.
        QCOMPARE(line(60, 200), std::string("One time, almost done"));          // overrun
        // The needed bytes come first, then the available ones, both with two decimals.
        QCOMPARE(IndexBootScreen::spaceLine(3'220'000'000, 1'500'000'000),
                 std::string("Needs 3.22 GB free, 1.50 GB available"));
    }

    void everySymbolResolvesFromTheIconTheme() {
        Symbols::ensureIconTheme();
        const QColor asked(172, 75, 255);
        // The table maps each symbol to the name of its theme icon. Going through all of it means
        // a new entry is tested without a change here.
        for (const auto& [symbol, icon] : Symbols::table()) {
            const QImage image = Symbols::render(QString::fromStdString(symbol), QSize(16, 16), asked);
            QVERIFY2(!image.isNull(), (symbol + " -> " + icon).c_str());
            // Every drawn pixel takes the asked colour.
            bool drawn = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Partly transparent pixels at the edges are skipped, since premultiplying
                    // costs them some of their colour's precision and an exact comparison would
                    // fail.
                    if (pixel.alpha() < 255) continue;
                    drawn = true;
                    QCOMPARE(pixel.rgb(), asked.rgb());
                }
            }
            // An image without a single opaque pixel would pass the colour check untested, so at
            // least one is asked for.
            QVERIFY2(drawn, symbol.c_str());
        }
        QVERIFY(Symbols::render(QStringLiteral("no.such.symbol"), QSize(16, 16), asked).isNull());
    }

    // "arrow.up" (the Ask button's) is an arrow: a shaft runs down the middle
    // under its head, where a chevron ("^") leaves the lower middle empty; at
    // a size that is not square it stays centred.
    void theUpwardArrowHasAShaft() {
        Symbols::ensureIconTheme();
        const QColor asked(250, 250, 250);
        // Takes whole pixels where inkedPixels takes fractions of a square, because one of the
        // sizes here is not square. A QRect made from two points includes both, hence the <= in
        // the loops.
        const auto drawnIn = [](const QImage& image, QRect area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y).alpha() > 128;
            return count;
        };
        for (const QSize size : {QSize(13, 13), QSize(16, 16), QSize(32, 32), QSize(24, 16)}) {
            const QImage image = Symbols::render(QStringLiteral("arrow.up"), size, asked);
            QVERIFY(!image.isNull());
            // The image keeps the size asked for, even when the picture inside it is a smaller
            // square.
            QCOMPARE(image.size(), size);
            // The picture is a square as large as fits, centred across the width. At 24x16 the
            // side is 16, the middle column 12, and the square starts at column 4. None of the
            // sizes is taller than wide, so the square starts at row 0 and heights can be taken
            // from the side alone.
            const int side = std::min(size.width(), size.height());
            const int middle = size.width() / 2;
            const int left = (size.width() - side) / 2;
            const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // The shaft: the lower middle, from 60 % to 80 % of the height.
            QVERIFY2(drawnIn(image, QRect(QPoint(middle - 1, side * 6 / 10), QPoint(middle, side * 8 / 10))) > 0,
                     qPrintable(at));
            // Nothing in the lower corners beside the shaft.
            QCOMPARE(drawnIn(image, QRect(QPoint(left, side * 7 / 10), QPoint(left + side / 5, side - 1))), 0);
            // The mirror of the left corner. At 16x16 the two cover columns 0 to 3 and 12 to 15 in
            // rows 11 to 15, so a wide foot or a picture off its centre would show in one of them.
            QCOMPARE(drawnIn(image, QRect(QPoint(left + side - 1 - side / 5, side * 7 / 10),
                                          QPoint(left + side - 1, side - 1))),
                     0);
        }
    }

    // The symbols whose theme icons draw another picture at chip size show
    // their own: a plain question mark (no diamond around it, which reads as
    // the replacement character), arrows with a shaft (no chevron), an
    // hourglass and a dashed circle (no three dots), a page with bars (no
    // flask), a filled disc with the arrow cut out (no gear) and a ring around
    // a dot (no check mark), open chevrons (no filled triangles), an arrow
    // and a hand pointing right (no chevron), an envelope (no upload tray), a
    // ring around a tick (no bare tick), a cloud with an arrow (no crossing
    // arrows), a bolt on its side (no gear) and a forking stem (no shuffle);
    // a cube (no jigsaw piece), a pointer with rays (no mouse), lines over
    // chart axes (no easel), two strokes merging into one (no indent arrow),
    // braces (no page), chain links (no bar between chevrons), a cloud
    // struck through, an arrow leaving a square (no window), "</>" (no
    // terminal), a ring around a play triangle, narrowing lines (no sort
    // arrow), a mug (no fork and knife) and a tray under an arrow; an empty
    // tray and a raised hand (no no-entry sign), stacked layers (no list), a
    // ring or an octagon around an "x" or a minus (no bare sign, no minus in
    // a disc), a disc with an "x" or an exclamation mark cut out (no
    // backspace key, no minus), a tag (no page with a plus), sliders and a
    // struck pencil (no bare pencil, no backspace key), a globe with its
    // meridians (no swirl) and a folder with a gear (no page); a trash can
    // struck through, a filled octagon with the "x" cut out, a bubble with
    // lines of text and a filled one (no plus), a wrench (no gear), a wrench
    // across a screwdriver (no block beside a hook) and a path winding
    // between two points (no question mark); a padlock, shut and open, and a
    // bell, all drawn open (no filled ones), a filled bell, a bell with a
    // badge and a ring around a pause sign (no bare bars).
    void symbolsShowTheirOwnPicture() {
        Symbols::ensureIconTheme();
        // The colour plays no part in this test, as inkedPixels looks at the alpha alone.
        const QColor asked(250, 250, 250);
        // Each entry gives the symbol, then its drawn parts, then its empty ones, as left, top,
        // right and bottom fractions measured from the upper left corner. Drawn parts lie on
        // strokes; empty parts lie where a wrong picture would have ink. "cube" and "cube.fill"
        // share three parts with the roles swapped, which tells outline from filled. When adding
        // one, mind that parts grow to whole pixels: at 16, the question mark's gap from 0.71 to
        // 0.76 covers rows 11 and 12, so a stroke close by would count.
        const std::vector<SymbolPicture> pictures{
            {"questionmark",
             {symbolPart(0.45, 0.82, 0.55, 0.9), symbolPart(0.45, 0.05, 0.55, 0.16),
              symbolPart(0.45, 0.55, 0.55, 0.65)},
             {symbolPart(0.4, 0.71, 0.6, 0.76), symbolPart(0, 0.4, 0.15, 0.6),
              symbolPart(0.85, 0.4, 1, 0.6)}},
            {"questionmark.circle",
             {symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.45, 0, 0.55, 0.12),
              symbolPart(0.46, 0.65, 0.54, 0.73)},
             {symbolPart(0.22, 0.4, 0.3, 0.6), symbolPart(0.7, 0.4, 0.78, 0.6)}},
            {"questionmark.bubble",
             {symbolPart(0.15, 0.82, 0.3, 0.95), symbolPart(0.45, 0.05, 0.55, 0.15),
              symbolPart(0.46, 0.58, 0.54, 0.64)},
             {symbolPart(0.7, 0.82, 1, 1), symbolPart(0.16, 0.3, 0.3, 0.55)}},
            {"arrow.up.right",
             {symbolPart(0.27, 0.67, 0.33, 0.73), symbolPart(0.47, 0.47, 0.53, 0.53),
              symbolPart(0.74, 0.18, 0.82, 0.26)},
             {symbolPart(0, 0, 0.25, 0.12), symbolPart(0.85, 0.85, 1, 1), symbolPart(0.6, 0.75, 0.8, 0.9)}},
            {"arrow.down.right",
             {symbolPart(0.27, 0.27, 0.33, 0.33), symbolPart(0.47, 0.47, 0.53, 0.53),
              symbolPart(0.74, 0.74, 0.82, 0.82)},
             {symbolPart(0, 0.88, 0.25, 1), symbolPart(0.85, 0, 1, 0.15), symbolPart(0.6, 0.1, 0.8, 0.25)}},
            {"arrow.up.circle",
             {symbolPart(0.47, 0.6, 0.53, 0.66), symbolPart(0, 0.45, 0.12, 0.55)},
             {symbolPart(0.25, 0.6, 0.35, 0.72), symbolPart(0.65, 0.6, 0.75, 0.72)}},
            {"arrow.down.circle",
             {symbolPart(0.47, 0.34, 0.53, 0.4), symbolPart(0, 0.45, 0.12, 0.55)},
             {symbolPart(0.25, 0.28, 0.35, 0.4), symbolPart(0.65, 0.28, 0.75, 0.4)}},
            {"arrow.down.circle.fill",
             {symbolPart(0.05, 0.45, 0.15, 0.55), symbolPart(0.85, 0.45, 0.95, 0.55),
              symbolPart(0.45, 0.05, 0.55, 0.15)},
             {symbolPart(0.48, 0.4, 0.52, 0.5), symbolPart(0.38, 0.58, 0.42, 0.62),
              symbolPart(0.58, 0.58, 0.62, 0.62), symbolPart(0, 0, 0.1, 0.1)}},
            {"hourglass",
             {symbolPart(0.4, 0.05, 0.6, 0.14), symbolPart(0.4, 0.86, 0.6, 0.95),
              symbolPart(0.46, 0.46, 0.54, 0.54)},
             {symbolPart(0, 0.4, 0.3, 0.6), symbolPart(0.7, 0.4, 1, 0.6)}},
            {"circle.dashed",
             {symbolPart(0.85, 0.3, 0.93, 0.38), symbolPart(0.07, 0.62, 0.15, 0.7)},
             {symbolPart(0.3, 0.3, 0.7, 0.7), symbolPart(0.88, 0.47, 0.96, 0.53),
              symbolPart(0.47, 0.04, 0.53, 0.12)}},
            {"chart.bar.doc.horizontal",
             {symbolPart(0.12, 0.4, 0.2, 0.6), symbolPart(0.4, 0.88, 0.6, 0.96),
              symbolPart(0.38, 0.42, 0.5, 0.46)},
             {symbolPart(0.86, 0, 1, 0.14), symbolPart(0, 0.3, 0.08, 0.7)}},
            {"largecircle.fill.circle",
             {symbolPart(0.45, 0.45, 0.55, 0.55), symbolPart(0.45, 0, 0.55, 0.1),
              symbolPart(0, 0.45, 0.1, 0.55)},
             {symbolPart(0.45, 0.16, 0.55, 0.28), symbolPart(0.45, 0.72, 0.55, 0.84)}},
            {"chevron.down",
             {symbolPart(0.46, 0.6, 0.54, 0.68), symbolPart(0.17, 0.32, 0.25, 0.4),
              symbolPart(0.75, 0.32, 0.83, 0.4)},
             {symbolPart(0.44, 0.36, 0.56, 0.46)}},
            {"chevron.right",
             {symbolPart(0.6, 0.46, 0.68, 0.54), symbolPart(0.32, 0.17, 0.4, 0.25),
              symbolPart(0.32, 0.75, 0.4, 0.83)},
             {symbolPart(0.36, 0.44, 0.46, 0.56)}},
            {"chevron.up.chevron.down",
             {symbolPart(0.46, 0.14, 0.54, 0.2), symbolPart(0.46, 0.8, 0.54, 0.86)},
             {symbolPart(0.42, 0.44, 0.58, 0.56)}},
            {"arrow.right",
             {symbolPart(0.16, 0.47, 0.24, 0.53), symbolPart(0.4, 0.47, 0.46, 0.53),
              symbolPart(0.78, 0.47, 0.84, 0.53)},
             {symbolPart(0.3, 0.1, 0.4, 0.25), symbolPart(0.3, 0.75, 0.4, 0.9)}},
            {"hand.point.right",
             {symbolPart(0.88, 0.4, 0.96, 0.46), symbolPart(0.07, 0.55, 0.13, 0.65),
              symbolPart(0.3, 0.85, 0.4, 0.91)},
             {symbolPart(0.72, 0.62, 0.9, 0.9), symbolPart(0.2, 0.55, 0.34, 0.75)}},
            {"envelope",
             {symbolPart(0.05, 0.45, 0.11, 0.55), symbolPart(0.4, 0.77, 0.6, 0.83),
              symbolPart(0.46, 0.5, 0.54, 0.58)},
             {symbolPart(0.44, 0.3, 0.56, 0.4), symbolPart(0, 0, 1, 0.12)}},
            {"checkmark.circle",
             {symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.45, 0, 0.55, 0.12),
              symbolPart(0.45, 0.88, 0.55, 1), symbolPart(0.42, 0.6, 0.48, 0.66)},
             {symbolPart(0.42, 0.4, 0.5, 0.48), symbolPart(0.28, 0.28, 0.34, 0.34)}},
            {"icloud.and.arrow.up",
             {symbolPart(0.05, 0.55, 0.11, 0.65), symbolPart(0.46, 0.19, 0.54, 0.25),
              symbolPart(0.3, 0.74, 0.4, 0.8), symbolPart(0.47, 0.6, 0.53, 0.66)},
             {symbolPart(0, 0, 0.2, 0.2), symbolPart(0.8, 0.84, 1, 1), symbolPart(0.85, 0.2, 1, 0.38)}},
            {"bolt.horizontal",
             {symbolPart(0.88, 0.5, 0.95, 0.6), symbolPart(0.05, 0.38, 0.12, 0.46),
              symbolPart(0.4, 0.22, 0.48, 0.3), symbolPart(0.52, 0.7, 0.6, 0.78)},
             {symbolPart(0.2, 0, 0.8, 0.14), symbolPart(0.2, 0.86, 0.8, 1)}},
            {"arrow.triangle.branch",
             {symbolPart(0.27, 0.82, 0.33, 0.9), symbolPart(0.26, 0.16, 0.34, 0.24),
              symbolPart(0.68, 0.16, 0.76, 0.24), symbolPart(0.69, 0.4, 0.75, 0.46)},
             {symbolPart(0.6, 0.72, 1, 1), symbolPart(0.42, 0, 0.58, 0.14)}},
            {"cube",
             {symbolPart(0.46, 0.44, 0.54, 0.52), symbolPart(0.46, 0.06, 0.54, 0.12),
              symbolPart(0.09, 0.45, 0.15, 0.55)},
             {symbolPart(0.26, 0.56, 0.36, 0.66), symbolPart(0.64, 0.56, 0.74, 0.66),
              symbolPart(0.44, 0.24, 0.56, 0.32)}},
            {"cube.fill",
             {symbolPart(0.26, 0.56, 0.36, 0.66), symbolPart(0.64, 0.56, 0.74, 0.66),
              symbolPart(0.44, 0.24, 0.56, 0.32)},
             {symbolPart(0.48, 0.52, 0.52, 0.6), symbolPart(0, 0, 0.1, 0.1)}},
            {"cursorarrow.rays",
             {symbolPart(0.39, 0.6, 0.45, 0.7), symbolPart(0.39, 0.1, 0.45, 0.2),
              symbolPart(0.1, 0.39, 0.2, 0.45)},
             {symbolPart(0.5, 0.6, 0.56, 0.68), symbolPart(0.8, 0, 1, 0.12)}},
            {"chart.line.uptrend.xyaxis",
             {symbolPart(0.09, 0.4, 0.15, 0.5), symbolPart(0.5, 0.85, 0.6, 0.91),
              symbolPart(0.83, 0.21, 0.89, 0.27), symbolPart(0.43, 0.43, 0.49, 0.49)},
             {symbolPart(0.24, 0.12, 0.4, 0.3), symbolPart(0.6, 0.68, 0.8, 0.76)}},
            {"chart.xyaxis.line",
             {symbolPart(0.09, 0.4, 0.15, 0.5), symbolPart(0.5, 0.85, 0.6, 0.91),
              symbolPart(0.83, 0.27, 0.89, 0.33), symbolPart(0.25, 0.63, 0.31, 0.69)},
             {symbolPart(0.22, 0.1, 0.4, 0.3), symbolPart(0.62, 0.68, 0.8, 0.76)}},
            {"arrow.triangle.merge",
             {symbolPart(0.46, 0.18, 0.54, 0.28), symbolPart(0.17, 0.86, 0.23, 0.92),
              symbolPart(0.77, 0.86, 0.83, 0.92), symbolPart(0.47, 0.4, 0.53, 0.46)},
             {symbolPart(0.42, 0.8, 0.58, 0.95), symbolPart(0, 0, 0.2, 0.2), symbolPart(0.8, 0, 1, 0.2)}},
            {"curlybraces",
             {symbolPart(0.13, 0.47, 0.19, 0.53), symbolPart(0.35, 0.09, 0.41, 0.15),
              symbolPart(0.81, 0.47, 0.87, 0.53)},
             {symbolPart(0.44, 0.2, 0.56, 0.8)}},
            {"link",
             {symbolPart(0.13, 0.82, 0.19, 0.87), symbolPart(0.81, 0.13, 0.87, 0.19),
              symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0.32, 0.64, 0.36, 0.68), symbolPart(0.1, 0.4, 0.18, 0.5),
              symbolPart(0.82, 0.5, 0.9, 0.6), symbolPart(0.8, 0.8, 1, 1)}},
            {"link.badge.plus",
             {symbolPart(0.77, 0.77, 0.83, 0.83), symbolPart(0.88, 0.77, 0.92, 0.83),
              symbolPart(0.7, 0.19, 0.75, 0.24)},
             {symbolPart(0.05, 0.88, 0.2, 1), symbolPart(0.06, 0.46, 0.14, 0.54)}},
            {"icloud.slash",
             {symbolPart(0.05, 0.55, 0.11, 0.65), symbolPart(0.46, 0.19, 0.54, 0.25),
              symbolPart(0.14, 0.14, 0.2, 0.2), symbolPart(0.8, 0.86, 0.88, 0.94)},
             {symbolPart(0.85, 0.05, 1, 0.2), symbolPart(0.24, 0.52, 0.32, 0.6)}},
            {"arrow.up.forward.app",
             {symbolPart(0.11, 0.83, 0.17, 0.89), symbolPart(0.11, 0.5, 0.17, 0.6),
              symbolPart(0.78, 0.16, 0.84, 0.22), symbolPart(0.43, 0.52, 0.48, 0.58)},
             {symbolPart(0.26, 0.64, 0.4, 0.74), symbolPart(0, 0, 0.1, 0.16)}},
            {"chevron.left.forwardslash.chevron.right",
             {symbolPart(0.08, 0.47, 0.14, 0.53), symbolPart(0.86, 0.47, 0.92, 0.53),
              symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0, 0, 0.2, 0.18), symbolPart(0.8, 0.82, 1, 1), symbolPart(0.26, 0.47, 0.32, 0.53)}},
            {"play.circle",
             {symbolPart(0.04, 0.45, 0.1, 0.55), symbolPart(0.45, 0.04, 0.55, 0.1),
              symbolPart(0.44, 0.46, 0.52, 0.54)},
             {symbolPart(0.2, 0.45, 0.3, 0.55), symbolPart(0.74, 0.45, 0.82, 0.55)}},
            {"line.3.horizontal.decrease",
             {symbolPart(0.14, 0.25, 0.2, 0.31), symbolPart(0.46, 0.47, 0.54, 0.53),
              symbolPart(0.46, 0.69, 0.54, 0.75)},
             {symbolPart(0.04, 0.44, 0.16, 0.56), symbolPart(0.1, 0.66, 0.3, 0.78),
              symbolPart(0.7, 0.66, 0.9, 0.78)}},
            {"mug",
             {symbolPart(0.11, 0.45, 0.17, 0.55), symbolPart(0.36, 0.83, 0.44, 0.89),
              symbolPart(0.84, 0.48, 0.9, 0.56)},
             {symbolPart(0.28, 0.36, 0.52, 0.7), symbolPart(0.84, 0.05, 1, 0.2)}},
            {"tray.and.arrow.down",
             {symbolPart(0.07, 0.66, 0.13, 0.76), symbolPart(0.46, 0.85, 0.54, 0.91),
              symbolPart(0.47, 0.22, 0.53, 0.3), symbolPart(0.47, 0.6, 0.53, 0.66)},
             {symbolPart(0.4, 0.73, 0.6, 0.79), symbolPart(0.16, 0.08, 0.32, 0.36)}},
            {"tray",
             {symbolPart(0.46, 0.83, 0.54, 0.89), symbolPart(0.07, 0.64, 0.13, 0.76),
              symbolPart(0.46, 0.13, 0.54, 0.19), symbolPart(0.46, 0.63, 0.54, 0.69)},
             {symbolPart(0.4, 0.28, 0.6, 0.46), symbolPart(0.4, 0.74, 0.6, 0.78)}},
            {"square.stack.3d.up",
             {symbolPart(0.46, 0.08, 0.54, 0.14), symbolPart(0.46, 0.69, 0.54, 0.75),
              symbolPart(0.46, 0.87, 0.54, 0.93), symbolPart(0.08, 0.3, 0.14, 0.36)},
             {symbolPart(0.4, 0.28, 0.6, 0.38), symbolPart(0, 0.88, 0.15, 1)}},
            {"xmark.circle",
             {symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.45, 0, 0.55, 0.12),
              symbolPart(0.47, 0.47, 0.53, 0.53), symbolPart(0.34, 0.64, 0.38, 0.68)},
             {symbolPart(0.45, 0.2, 0.55, 0.3), symbolPart(0.2, 0.45, 0.3, 0.55)}},
            {"xmark.circle.fill",
             {symbolPart(0.05, 0.45, 0.15, 0.55), symbolPart(0.45, 0.05, 0.55, 0.15),
              symbolPart(0.45, 0.85, 0.55, 0.95)},
             {symbolPart(0.48, 0.48, 0.52, 0.52), symbolPart(0, 0, 0.1, 0.1)}},
            {"minus.circle",
             {symbolPart(0.45, 0, 0.55, 0.12), symbolPart(0.45, 0.88, 0.55, 1),
              symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0.45, 0.2, 0.55, 0.36), symbolPart(0.45, 0.64, 0.55, 0.8)}},
            {"xmark.octagon",
             {symbolPart(0.45, 0.01, 0.55, 0.11), symbolPart(0.01, 0.45, 0.11, 0.55),
              symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0.45, 0.2, 0.55, 0.3), symbolPart(0.2, 0.45, 0.3, 0.55)}},
            {"exclamationmark.circle.fill",
             {symbolPart(0.45, 0.05, 0.55, 0.15), symbolPart(0.1, 0.45, 0.2, 0.55),
              symbolPart(0.45, 0.85, 0.55, 0.95)},
             {symbolPart(0.48, 0.34, 0.52, 0.42), symbolPart(0.48, 0.72, 0.52, 0.76)}},
            {"tag",
             {symbolPart(0.3, 0.07, 0.36, 0.13), symbolPart(0.7, 0.68, 0.76, 0.74),
              symbolPart(0.28, 0.28, 0.32, 0.32)},
             {symbolPart(0.45, 0.45, 0.58, 0.58), symbolPart(0.85, 0.85, 1, 1)}},
            {"slider.horizontal.3",
             {symbolPart(0.1, 0.19, 0.16, 0.25), symbolPart(0.84, 0.47, 0.9, 0.53),
              symbolPart(0.1, 0.75, 0.16, 0.81), symbolPart(0.65, 0.12, 0.71, 0.15)},
             {symbolPart(0.45, 0.34, 0.55, 0.38), symbolPart(0.45, 0.62, 0.55, 0.66)}},
            {"pencil.slash",
             {symbolPart(0.14, 0.14, 0.2, 0.2), symbolPart(0.8, 0.8, 0.86, 0.86),
              symbolPart(0.72, 0.2, 0.8, 0.28), symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0.84, 0, 1, 0.12), symbolPart(0, 0.84, 0.1, 1)}},
            {"hand.raised",
             {symbolPart(0.41, 0.16, 0.47, 0.22), symbolPart(0.45, 0.65, 0.55, 0.75),
              symbolPart(0.28, 0.3, 0.32, 0.36)},
             {symbolPart(0.88, 0.45, 1, 0.55), symbolPart(0.4, 0.95, 0.6, 1)}},
            {"globe",
             {symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.47, 0.2, 0.53, 0.3),
              symbolPart(0.2, 0.47, 0.26, 0.53), symbolPart(0.28, 0.4, 0.32, 0.44)},
             {symbolPart(0, 0, 0.12, 0.12), symbolPart(0.88, 0.88, 1, 1), symbolPart(0.88, 0, 1, 0.12)}},
            {"folder.badge.gearshape",
             {symbolPart(0.05, 0.45, 0.11, 0.55), symbolPart(0.2, 0.83, 0.3, 0.89),
              symbolPart(0.7, 0.58, 0.74, 0.62)},
             {symbolPart(0.71, 0.71, 0.73, 0.73), symbolPart(0.3, 0.4, 0.44, 0.7)}},
            {"trash.slash",
             {symbolPart(0.8, 0.19, 0.86, 0.25), symbolPart(0.45, 0.07, 0.55, 0.12),
              symbolPart(0.38, 0.87, 0.46, 0.93), symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.88, 0.4, 1, 0.55), symbolPart(0.28, 0.42, 0.32, 0.46)}},
            {"trash.slash.fill",
             {symbolPart(0.8, 0.19, 0.86, 0.25), symbolPart(0.32, 0.7, 0.4, 0.8),
              symbolPart(0.47, 0.47, 0.53, 0.53)},
             {symbolPart(0.46, 0.6, 0.5, 0.64), symbolPart(0, 0.45, 0.12, 0.55), symbolPart(0.88, 0.4, 1, 0.55)}},
            {"xmark.octagon.fill",
             {symbolPart(0.45, 0.02, 0.55, 0.1), symbolPart(0.02, 0.45, 0.1, 0.55),
              symbolPart(0.2, 0.45, 0.3, 0.55)},
             {symbolPart(0.48, 0.48, 0.52, 0.52), symbolPart(0, 0, 0.08, 0.08)}},
            {"text.bubble",
             {symbolPart(0.4, 0.3, 0.5, 0.34), symbolPart(0.3, 0.5, 0.36, 0.54),
              symbolPart(0.06, 0.4, 0.12, 0.46), symbolPart(0.15, 0.82, 0.3, 0.95)},
             {symbolPart(0.64, 0.48, 0.7, 0.56), symbolPart(0.7, 0.82, 1, 1)}},
            {"message.fill",
             {symbolPart(0.4, 0.3, 0.6, 0.5), symbolPart(0.22, 0.78, 0.28, 0.84)},
             {symbolPart(0.7, 0.82, 1, 1), symbolPart(0, 0.9, 0.15, 1)}},
            {"wrench.adjustable",
             {symbolPart(0.3, 0.66, 0.36, 0.72), symbolPart(0.46, 0.33, 0.5, 0.39),
              symbolPart(0.77, 0.47, 0.81, 0.51)},
             {symbolPart(0.77, 0.21, 0.81, 0.25), symbolPart(0.63, 0.33, 0.69, 0.39), symbolPart(0.8, 0.8, 1, 1),
              symbolPart(0, 0, 0.2, 0.2)}},
            {"wrench.and.screwdriver",
             {symbolPart(0.72, 0.72, 0.76, 0.76), symbolPart(0.2, 0.2, 0.24, 0.24),
              symbolPart(0.19, 0.75, 0.25, 0.81), symbolPart(0.46, 0.33, 0.5, 0.39)},
             {symbolPart(0, 0, 0.08, 0.08), symbolPart(0, 0.4, 0.1, 0.6), symbolPart(0.63, 0.33, 0.69, 0.39),
              symbolPart(0.92, 0.4, 1, 0.6)}},
            {"point.topleft.down.to.point.bottomright.curvepath",
             {symbolPart(0.45, 0.18, 0.55, 0.22), symbolPart(0.45, 0.48, 0.55, 0.52),
              symbolPart(0.45, 0.78, 0.55, 0.82), symbolPart(0.77, 0.33, 0.81, 0.37),
              symbolPart(0.19, 0.63, 0.23, 0.67)},
             {symbolPart(0.4, 0.3, 0.6, 0.4), symbolPart(0.4, 0.6, 0.6, 0.7)}},
            {"lock",
             {symbolPart(0.47, 0.1, 0.53, 0.16), symbolPart(0.17, 0.6, 0.23, 0.7),
              symbolPart(0.45, 0.87, 0.55, 0.93), symbolPart(0.31, 0.34, 0.35, 0.42)},
             {symbolPart(0.4, 0.6, 0.6, 0.76), symbolPart(0.44, 0.25, 0.56, 0.4), symbolPart(0, 0, 0.15, 0.15)}},
            {"lock.open",
             {symbolPart(0.47, 0.03, 0.53, 0.08), symbolPart(0.17, 0.6, 0.23, 0.7),
              symbolPart(0.45, 0.87, 0.55, 0.93), symbolPart(0.31, 0.26, 0.35, 0.36)},
             {symbolPart(0.4, 0.6, 0.6, 0.76), symbolPart(0.44, 0.18, 0.56, 0.32), symbolPart(0.86, 0, 1, 0.15)}},
            {"bell",
             {symbolPart(0.46, 0.12, 0.54, 0.17), symbolPart(0.23, 0.43, 0.29, 0.47),
              symbolPart(0.2, 0.72, 0.3, 0.76), symbolPart(0.47, 0.85, 0.53, 0.9)},
             {symbolPart(0.38, 0.3, 0.62, 0.6), symbolPart(0.86, 0, 1, 0.14), symbolPart(0, 0, 0.14, 0.14)}},
            {"bell.fill",
             {symbolPart(0.4, 0.3, 0.6, 0.6), symbolPart(0.22, 0.66, 0.3, 0.72),
              symbolPart(0.47, 0.85, 0.53, 0.9)},
             {symbolPart(0.45, 0.76, 0.55, 0.8), symbolPart(0.86, 0, 1, 0.14)}},
            {"bell.badge",
             {symbolPart(0.74, 0.18, 0.82, 0.26), symbolPart(0.2, 0.5, 0.26, 0.56),
              symbolPart(0.2, 0.74, 0.3, 0.79)},
             {symbolPart(0.38, 0.4, 0.58, 0.62), symbolPart(0, 0, 0.14, 0.14), symbolPart(0.92, 0.5, 1, 0.6)}},
            {"pause.circle",
             {symbolPart(0.45, 0.03, 0.55, 0.09), symbolPart(0.03, 0.45, 0.09, 0.55),
              symbolPart(0.38, 0.45, 0.42, 0.55), symbolPart(0.58, 0.45, 0.62, 0.55)},
             {symbolPart(0.47, 0.4, 0.53, 0.6), symbolPart(0.2, 0.45, 0.3, 0.55), symbolPart(0, 0, 0.1, 0.1)}},
        };
        for (const auto& picture : pictures) {
            const QString symbol = QString::fromLatin1(picture.symbol);
            // Fractions let one table serve both sizes. At 16 a stroke may be a pixel or two wide,
            // so the small size is the harder one to meet.
            for (const int side : {16, 32}) {
                const QImage image = Symbols::render(symbol, QSize(side, side), asked);
                QVERIFY2(!image.isNull(), picture.symbol);
                // A failed QVERIFY2 returns from the function it stands in, which here is only
                // this lambda; the test itself would go on.
                const auto check = [&](const std::vector<QRectF>& parts, bool inked, const char* kind) {
                    for (std::size_t index = 0; index < parts.size(); ++index) {
                        // Names the failed part, as in "cube at 16: drawn part 0". The index
                        // counts from 0 within its own list, drawn or empty.
                        const QString at = QStringLiteral("%1 at %2: %3 part %4")
                                               .arg(symbol)
                                               .arg(side)
                                               .arg(QLatin1String(kind))
                                               .arg(index);
                        // One comparison serves both lists: drawn parts need some ink, empty parts
                        // none.
                        QVERIFY2((inkedPixels(image, parts[index]) > 0) == inked, qPrintable(at));
                    }
                };
                check(picture.drawn, true, "drawn");
                check(picture.empty, false, "empty");
                // Ends the test after a failure inside the lambda, which otherwise would be
                // followed by the checks of all the other symbols.
                if (QTest::currentTestFailed()) return;
            }
        }
    }

    // A symbol's image URL carries its colour percent-encoded, so the "#"
    // never starts the URL's fragment: the colour, with its alpha, reaches
    // the provider through the id the engine cuts from the URL; QML asks for
    // it with a colour value or a colour's text, and anything else leaves the
    // provider's own ink.
    void symbolSourcesCarryTheirColour() {
        Symbols::ensureIconTheme();
        // The provider is called directly, without an engine, so the way from URL to picture is
        // tested by itself.
        SymbolImageProvider provider;
        // One opaque colour and one with alpha 0x80, which is 128, because a colour written
        // without its alpha would pass with the first alone.
        for (const QColor& color : {QColor(172, 75, 255), QColor(0x8a, 0xb4, 0xff, 0x80)}) {
            const QString source = Symbols::source(QStringLiteral("checkmark"), color);
            QVERIFY2(!source.contains(QLatin1Char('#')), qPrintable(source));
            const QUrl url(source);
            // Checked on the parsed URL as well as on the text: a fragment is cut off before the
            // provider sees the id, and the colour would be lost with it.
            QVERIFY(!url.hasFragment());
            // What Qt's image loading hands a provider: the URL past "image://symbol/".
            const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
            QSize size;
            const QImage image = provider.requestImage(id, &size, QSize(16, 16));
            int strongest = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // The strongest alpha in the image stands for the ink, as edge pixels are
                    // fainter than the colour asked for.
                    strongest = std::max(strongest, pixel.alpha());
                    // (A translucent ink loses a step to premultiplying.)
                    if (pixel.alpha() == color.alpha()) {
                        // Only pixels at the ink's full alpha are compared, each channel to within
                        // one step.
                        QVERIFY(std::abs(pixel.red() - color.red()) <= 1);
                        QVERIFY(std::abs(pixel.green() - color.green()) <= 1);
                        QVERIFY(std::abs(pixel.blue() - color.blue()) <= 1);
                    }
                }
            }
            // Shows that the alpha came through the URL: 255 for the first colour, 128 for the
            // second. An image with nothing drawn fails here too, as strongest would still be 0.
            QCOMPARE(strongest, color.alpha());
        }

        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // The three ways QML can ask: with a colour value, with a colour's text, and with an
        // undefined value, which is what an unknown colour name gives.
        component.setData(R"(
            import QtQuick
            import Velmora.Design
            QtObject {
                property string ofValue: SymbolImage.source("checkmark", Theme.colors.fg2)
                property string ofText: SymbolImage.source("checkmark", "#80ffffff")
                property string ofNothing: SymbolImage.source("checkmark", Theme.colors["noSuchColour"])
            })",
                          QUrl(QStringLiteral("qrc:/DesignRulesSymbolSource.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // fg2 is 159, 159, 169, in hex 9f, 9f, a9, and %23 is the encoded "#". An opaque colour is
        // written without its alpha.
        QCOMPARE(object->property("ofValue").toString(),
                 QStringLiteral("image://symbol/checkmark?color=%239f9fa9"));
        // In the eight-digit form the alpha comes first, so this is white at alpha 0x80.
        QCOMPARE(object->property("ofText").toString(),
                 QStringLiteral("image://symbol/checkmark?color=%2380ffffff"));
        // Without a usable colour the parameter stays in the URL with nothing after it, and no
        // error is raised in QML.
        QCOMPARE(object->property("ofNothing").toString(), QStringLiteral("image://symbol/checkmark?color="));
    }

    // Every developer tool's row (Dev Caches, the watch rules) shows a glyph.
    void everyDeveloperToolsSymbolHasAnIcon() {
        for (const auto& name : DevCacheDetectorCatalog::knownNames()) {
            const auto symbol = DevCacheDetectorCatalog::info(name).systemImage;
            // Being in the table is enough here, since everySymbolResolvesFromTheIconTheme draws
            // each entry of it. The message names the tool as well as the symbol, so a missing
            // entry can be found.
            QVERIFY2(Symbols::table().contains(symbol), (name + ": " + symbol).c_str());
        }
    }

    void safetyTiersReadOnlyTheirExactTexts() {
        QCOMPARE(SafetyTiers::fromRaw("auto"), std::optional<SafetyTier>(SafetyTier::autoTier));
        QCOMPARE(SafetyTiers::fromRaw("confirm"), std::optional<SafetyTier>(SafetyTier::confirm));
        QCOMPARE(SafetyTiers::fromRaw("destructive"), std::optional<SafetyTier>(SafetyTier::destructive));
        // A different case, an empty text and a trailing space each give no tier; nothing is
        // trimmed or guessed, so the caller has to deal with an unknown text itself.
        for (const char* other : {"Auto", "", "DESTRUCTIVE", "auto "}) {
            QCOMPARE(SafetyTiers::fromRaw(other), std::optional<SafetyTier>());
        }
        // Goes through allCases, so a tier added there must also be read back from its own raw
        // text.
        for (const SafetyTier tier : SafetyTiers::allCases) {
            QCOMPARE(SafetyTiers::fromRaw(SafetyTiers::rawValue(tier)), std::optional<SafetyTier>(tier));
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DesignRules", velmora::test::DesignRulesTests)

#include "DesignRulesTests.moc"
