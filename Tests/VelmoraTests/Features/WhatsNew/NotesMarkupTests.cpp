// The release notes' inline Markdown: each marker's styling, nesting, code
// spans kept as written, links as their text, markup-like source text shown
// as written, line breaks and blank lines kept, an unclosed marker making
// the whole text plain, and the extra line spacing.
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "AppTestRegistry.hpp"
#include "Features/WhatsNew/NotesMarkup.hpp"

namespace velmora::test {

namespace {

// Compares the HTML from NotesMarkup::styled with exact strings, then loads results into a
// QTextDocument to check what a reader would see. The helpers build the two spans the expected
// HTML is made of: the outer one keeps runs of spaces and the inner one sets the code face. The
// face name passed to styled has to be the one the code helper spells out. Text with an unclosed
// marker must equal the output of NotesMarkup::plain, and lineSpaced is applied on top of styled
// output.
QString wrap(const QString& html) {
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(html);
}

QString code(const QString& html) {
    return QStringLiteral("<span style=\"font-family:'Mono'\">%1</span>").arg(html);
}

}  // namespace

// The slots do not depend on each other: each one passes its own source text and face name, and
// the documents are local to the slot.
class NotesMarkupTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void styles_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("html");
        // Adds the outer span to the expected HTML, so the rows below state only what lies inside
        // it.
        const auto row = [](const char* name, const char* source, const QString& html) {
            QTest::newRow(name) << QString::fromUtf8(source) << wrap(html);
        };
        row("plain", "Faster scans.", QStringLiteral("Faster scans."));
        row("bold", "A **fast** scan", QStringLiteral("A <b>fast</b> scan"));
        row("bold underscores", "A __fast__ scan", QStringLiteral("A <b>fast</b> scan"));
        row("italics", "An *easy* one", QStringLiteral("An <i>easy</i> one"));
        row("italics underscores", "An _easy_ one", QStringLiteral("An <i>easy</i> one"));
        row("nested", "**bold *and* more**", QStringLiteral("<b>bold <i>and</i> more</b>"));
        row("code", "Run `velmora-scan --json`",
            QStringLiteral("Run ") + code(QStringLiteral("velmora-scan --json")));
        row("code keeps markers", "`**not bold**`", code(QStringLiteral("**not bold**")));
        // A run of two backquotes is closed by another run of two, so the single one between them
        // is plain content.
        row("code with a backquote", "``a`b``", code(QStringLiteral("a`b")));
        row("link", "See [the guide](https://example.com/x) now", QStringLiteral("See the guide now"));
        // The label of a link goes through the same styling as other text, while the target is
        // dropped.
        row("styled link text", "[**new**](x)", QStringLiteral("<b>new</b>"));
        row("bracket without target", "[beta] builds", QStringLiteral("[beta] builds"));
        // The source is escaped once as it stands, so an entity written in the notes turns into
        // &amp;amp; and is displayed as the five characters typed.
        row("markup in the source", "<b>x</b> &amp; y", QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp;amp; y"));
        row("markup in code", "`<i>`", code(QStringLiteral("&lt;i&gt;")));
        // A newline becomes one break, so the blank line shows up as two in a row.
        row("line breaks and blank lines", "one\ntwo\n\nthree", QStringLiteral("one<br>two<br><br>three"));
        row("spaces kept", "a   b", QStringLiteral("a   b"));
        row("a star before a space", "5 * 3 = 15", QStringLiteral("5 * 3 = 15"));
        // The star is followed by a space and so opens nothing. List lines keep their star as text
        // instead of becoming list markup, and are not taken for unclosed italics.
        row("a list line", "* first\n* second", QStringLiteral("* first<br>* second"));
        row("an underscore inside a word", "snake_case_name", QStringLiteral("snake_case_name"));
        // In the source this reads \*literal\*: the backslash takes the star's meaning away and is
        // itself dropped.
        row("escaped star", "\\*literal\\*", QStringLiteral("*literal*"));
        row("quotes escaped", "say \"hi\"", QStringLiteral("say &quot;hi&quot;"));
    }
    void styles() {
        QFETCH(QString, source);
        QFETCH(QString, html);
        QCOMPARE(NotesMarkup::styled(source, QStringLiteral("Mono")), html);
    }

    void anUnclosedMarkerShowsTheWholeTextPlain_data() {
        QTest::addColumn<QString>("source");
        // The inner *it* is properly closed but loses its styling too, because the opening **
        // never finds its partner.
        QTest::newRow("bold") << QStringLiteral("**bold and *it* <b>\nnext");
        QTest::newRow("italics") << QStringLiteral("a *b and **c**");
        QTest::newRow("code") << QStringLiteral("**x** and `open");
        // The fallback reaches outwards: a marker left open in the label also leaves the brackets
        // and the target visible.
        QTest::newRow("inside a link") << QStringLiteral("[*a](x) b");
    }
    void anUnclosedMarkerShowsTheWholeTextPlain() {
        QFETCH(QString, source);
        const QString styled = NotesMarkup::styled(source, QStringLiteral("Mono"));
        QCOMPARE(styled, NotesMarkup::plain(source));
        // The first source contains a literal <b>, which passes because plain text has it escaped
        // as &lt;b&gt;.
        QVERIFY(!styled.contains(QStringLiteral("<b>")));
        QVERIFY(!styled.contains(QStringLiteral("<i>")));
        // Shown, the text reads exactly as written.
        QTextDocument document;
        document.setHtml(styled);
        // The round trip through the document undoes escapes and breaks, so the comparison is with
        // the source itself, markers included.
        QCOMPARE(document.toPlainText(), source);
    }

    void theCodeFaceCannotEndItsValue() {
        // The name lands inside single quotes within a double-quoted style attribute. Either quote
        // would end its value early, so both are removed along with the angle bracket, leaving AB.
        const QString styled = NotesMarkup::styled(QStringLiteral("`x`"), QStringLiteral("A'\"<B"));
        QVERIFY(styled.contains(QStringLiteral("font-family:'AB'")));
    }

    // Every line, the ones after a break or a blank line too, gets the
    // extra distance, and the text still reads as written.
    void lineSpacedTextAddsTheDistanceToEveryLine() {
        QTextDocument document;
        document.setHtml(NotesMarkup::lineSpaced(
            NotesMarkup::styled(QStringLiteral("**One**\ntwo\n\nthree"), QStringLiteral("Mono")), 2));
        QCOMPARE(document.toPlainText(), QStringLiteral("One\ntwo\n\nthree"));
        QVERIFY(document.blockCount() >= 1);
        // Line height is a property of a block, so each block has to carry it; one left out would
        // sit tighter than its neighbours.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // lineHeightType() returns an int, hence the cast. LineDistanceHeight adds the value
            // to the natural line height instead of replacing it.
            QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
            QCOMPARE(block.blockFormat().lineHeight(), 2.0);
        }
    }

    void styledTextReadsAsTheSourceWithoutItsMarkers() {
        QTextDocument document;
        document.setHtml(NotesMarkup::styled(QStringLiteral("**Faster** scans\n\n- `DerivedData` & <more>"),
                                             QStringLiteral("Mono")));
        // The dash stays because list lines are plain text, and & and <more> come back unchanged
        // after being escaped on the way in.
        QCOMPARE(document.toPlainText(), QStringLiteral("Faster scans\n\n- DerivedData & <more>"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("NotesMarkup", velmora::test::NotesMarkupTests)

#include "NotesMarkupTests.moc"
