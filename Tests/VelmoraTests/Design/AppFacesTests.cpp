// The application's own faces: loaded from its resources and the ones Qt
// actually draws with, whatever Inter the system has installed.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Theme.hpp"
#include "Platform/AppFonts.hpp"

namespace velmora::test {

// Asks Qt for fonts by family, pixel size and weight, and checks which face really answers, how
// wide its digits are and which glyphs come out of shaping. Qt Test runs initTestCase before the
// other slots, and it installs the application's faces that they look up by name. The data
// function feeds its rows to the slot of the same name, while the theme, digit and shaping tests
// build their own fonts.
class AppFacesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When a check fails here, Qt Test runs none of the other slots, so a missing face shows up
    // once, by its name, and not as a string of odd mismatches.
    void initTestCase() {
        const QStringList families = AppFonts::install();
        for (const char* family : {"Velmora Text", "Velmora Tabular", "Velmora Brand", "JetBrains Mono"}) {
            QVERIFY2(families.contains(QString::fromLatin1(family)), family);
        }
        // A second call loads nothing twice.
        QCOMPARE(AppFonts::install(), families);
    }

    void familiesResolveToOurFaces_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("style");
        QTest::newRow("text regular") << "Velmora Text" << 400 << "Regular";
        QTest::newRow("text medium") << "Velmora Text" << 500 << "Medium";
        QTest::newRow("text semibold") << "Velmora Text" << 600 << "Semi Bold";
        QTest::newRow("text bold") << "Velmora Text" << 700 << "Bold";
        QTest::newRow("tabular semibold") << "Velmora Tabular" << 600 << "Semi Bold";
        QTest::newRow("tabular bold") << "Velmora Tabular" << 700 << "Bold";
        QTest::newRow("mono") << "JetBrains Mono" << 400 << "Regular";
        // The brand faces stand at 350 and 750; other weights take the nearer one.
        QTest::newRow("brand 750") << "Velmora Brand" << 750 << "W750";
        // 650 is 100 away from 750 but 300 away from 350, so the heavier face answers.
        QTest::newRow("brand 650") << "Velmora Brand" << 650 << "W750";
        QTest::newRow("brand 900") << "Velmora Brand" << 900 << "W750";
        QTest::newRow("brand 350") << "Velmora Brand" << 350 << "W350";
        // 400 is 50 away from 350 and 350 away from 750, so the lighter face answers.
        QTest::newRow("brand 400") << "Velmora Brand" << 400 << "W350";
    }

    void familiesResolveToOurFaces() {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, style);
        QFont font(family);
        font.setPixelSize(20);
        // The cast lets weights such as 350 and 650 through, which have no named value in
        // QFont::Weight.
        font.setWeight(static_cast<QFont::Weight>(weight));
        const QFontInfo info(font);
        // QFontInfo describes the face Qt matched, not the one requested, so a silent fallback
        // shows here as another family.
        QCOMPARE(info.family(), family);
        QCOMPARE(info.styleName(), style);
        // The glyphs come from our file, not from a system face of that name.
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.familyName(), family);
    }

    void themeFontsUseOurFaces() {
        const QVariantMap& fonts = Theme::fontTable();
        for (const char* name : {"body", "cardSubtitle", "cardTitle", "highlight", "title"}) {
            // A name missing from the table would not stop here: the empty variant turns into a
            // default QFont, and the check then falls on that font's family.
            QCOMPARE(QFontInfo(fonts.value(QString::fromLatin1(name)).value<QFont>()).family(),
                     QStringLiteral("Velmora Text"));
        }
        for (const char* name : {"kpi", "hero"}) {
            QCOMPARE(QFontInfo(fonts.value(QString::fromLatin1(name)).value<QFont>()).family(),
                     QStringLiteral("Velmora Tabular"));
        }
        const QFontInfo mono(fonts.value(QStringLiteral("mono")).value<QFont>());
        QCOMPARE(mono.family(), QStringLiteral("JetBrains Mono"));
        QVERIFY(mono.fixedPitch());
        const QFontInfo title(fonts.value(QStringLiteral("title")).value<QFont>());
        QCOMPARE(title.styleName(), QStringLiteral("Bold"));
        const QFontInfo brand(Theme::brandFont(40, 650));
        QCOMPARE(brand.family(), QStringLiteral("Velmora Brand"));
        QCOMPARE(brand.styleName(), QStringLiteral("W750"));
        QCOMPARE(Theme::applicationFont().family(), QStringLiteral("Velmora Text"));
    }

    void tabularDigitsShareOneAdvance() {
        QFont tabular(QStringLiteral("Velmora Tabular"));
        tabular.setPixelSize(26);
        const QFontMetricsF metrics(tabular);
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        // A QByteArray is walked without its closing zero byte; a plain string literal in this
        // loop would also measure the terminator.
        for (const char digit : QByteArrayLiteral("123456789")) {
            QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)), zero);
        }
        // Letters keep their own widths.
        QVERIFY(metrics.horizontalAdvance(QLatin1Char('i')) < metrics.horizontalAdvance(QLatin1Char('m')));
        // The text face keeps Inter's proportional digits: '1' is narrower.
        QFont text(QStringLiteral("Velmora Text"));
        text.setPixelSize(26);
        const QFontMetricsF textMetrics(text);
        QVERIFY(textMetrics.horizontalAdvance(QLatin1Char('1')) < textMetrics.horizontalAdvance(QLatin1Char('0')));
    }

    // Names, paths and commands show the characters they hold: an "x" between
    // digits ("tmp.IO8x1V4", "1920x1080.png") stays an "x", never Inter's
    // contextual multiplication sign.
    void anXBetweenDigitsStaysAnX() {
        for (const char* family : {"Velmora Text", "Velmora Tabular", "Velmora Brand"}) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(20);
            // QTextLayout shapes the text, which is where a font's contextual substitutions take
            // effect; looking up single characters would not trigger them.
            QTextLayout layout(QStringLiteral("8x1"), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            // One run means a single font drew all three characters; a fallback for one of them
            // would split the text.
            QVERIFY2(runs.size() == 1, family);
            const QList<quint32> shaped = runs.first().glyphIndexes();
            // This lookup maps the character to its glyph without shaping, and it uses the run's
            // own font because glyph indexes mean nothing across fonts.
            const QList<quint32> alone = runs.first().rawFont().glyphIndexesForString(QStringLiteral("x"));
            // The sizes are checked before indexing; three glyphs also mean that nothing was
            // merged, so index 1 is the "x".
            QVERIFY2(shaped.size() == 3 && alone.size() == 1, family);
            QVERIFY2(shaped[1] == alone[0], family);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppFaces", velmora::test::AppFacesTests)

#include "AppFacesTests.moc"
