// Shortening in the middle: a text that fits stays whole; a longer one keeps
// its start and end around one ellipsis and takes no more lines than allowed;
// lines break between words; a selection of the shortened text gives back
// the part of the whole text it shows, the hidden middle for the ellipsis.
#include <QFont>
#include <QFontMetricsF>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/ShortenedText.hpp"

namespace velmora::test {

namespace {

int linesOf(const QString& text, const QFont& font, qreal width) {
    return ShortenedText::lineCount(text, font, width);
}

}  // namespace

class ShortenedTextTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheStartAndTheEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("path") << QStringLiteral("/home/u/") + QString(300, QLatin1Char('a')) +
                                     QStringLiteral("/end.bin")
                              << 2;
        QTest::newRow("one line") << QString(200, QLatin1Char('b')) + QStringLiteral("tail") << 1;
        QTest::newRow("surrogates") << QString::fromUtf8(QByteArray("\xF0\x9F\x98\x80").repeated(200)) << 2;
    }
    void keepsTheStartAndTheEnd() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFont font;
        font.setPixelSize(12);
        const auto made = ShortenedText::shortened(text, font, 200, lines);
        QVERIFY(made.cut > 0);
        QCOMPARE(made.text.size(), text.size() - made.cut + 1);
        QCOMPARE(made.text.left(made.head), text.left(made.head));
        QCOMPARE(made.text.at(made.head), QChar(0x2026));
        QCOMPARE(made.text.mid(made.head + 1), text.right(text.size() - made.head - made.cut));
        QVERIFY(!made.text.at(made.head - 1).isHighSurrogate());
        // It uses the room it has: every allowed line holds part of it.
        QCOMPARE(linesOf(made.text, font, 200), lines);
        // The whole selection gives the whole text back.
        QCOMPARE(ShortenedText::selection(text, made.head, made.cut, 0, static_cast<int>(made.text.size())),
                 text);
    }

    void aTextThatFitsStaysWhole() {
        QFont font;
        font.setPixelSize(12);
        const auto made = ShortenedText::shortened(QStringLiteral("~/code/app"), font, 200, 2);
        QCOMPARE(made.text, QStringLiteral("~/code/app"));
        QCOMPARE(made.cut, 0);
        QCOMPARE(ShortenedText::selection(made.text, made.head, made.cut, 2, 6), QStringLiteral("code"));
    }

    // Lines break between words as a wrapped text item breaks them, and in a
    // word only when it is longer than the line: three words of which a word
    // and a half fit on a line take three lines, not two.
    void linesBreakBetweenWords() {
        QFont font;
        font.setPixelSize(12);
        const QString word(10, QLatin1Char('a'));
        const QString words = word + QLatin1Char(' ') + word + QLatin1Char(' ') + word;
        const qreal width = QFontMetricsF(font).horizontalAdvance(word + QLatin1Char(' ') + word.left(5)) + 0.5;
        QCOMPARE(linesOf(words, font, width), 3);
        QCOMPARE(linesOf(QString(40, QLatin1Char('a')), font, width), 3);
        const auto made = ShortenedText::shortened(words, font, width, 2);
        QVERIFY(made.cut > 0);
        QCOMPARE(linesOf(made.text, font, width), 2);
    }

    void selectionsMapToTheWholeText() {
        // "abcdefghij" shown as "abc…hij": the ellipsis stands for "defg".
        const QString whole = QStringLiteral("abcdefghij");
        const struct {
            int start, end;
            QString expected;
        } cases[] = {
            {0, 3, QStringLiteral("abc")},
            {1, 2, QStringLiteral("b")},
            {3, 4, QStringLiteral("defg")},
            {2, 5, QStringLiteral("cdefgh")},
            {4, 7, QStringLiteral("hij")},
            {7, 0, QStringLiteral("abcdefghij")},
            {3, 3, QString()},
        };
        for (const auto& c : cases) {
            QCOMPARE(ShortenedText::selection(whole, 3, 4, c.start, c.end), c.expected);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ShortenedText", velmora::test::ShortenedTextTests)

#include "ShortenedTextTests.moc"
