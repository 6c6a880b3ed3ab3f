// Backquoted code spans: how a paragraph is cut into runs (paired quotes
// only, empty spans dropped), and that the styled text escapes every run, so
// markup inside a paragraph or a path is shown as written.
#include <QTest>
#include <QTextDocument>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/CodeSpans.hpp"

namespace velmora::test {

namespace {

using Run = CodeSpans::Run;

QString described(const std::vector<Run>& runs) {
    QStringList out;
    for (const auto& run : runs) out << (run.code ? QLatin1Char('`') + run.text + QLatin1Char('`') : run.text);
    return out.join(QLatin1Char('|'));
}

}  // namespace

class CodeSpansTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runs_data() {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<bool>("code");
        QTest::newRow("plain") << "No code here." << "No code here." << false;
        QTest::newRow("two spans") << "Reads (`~`) and `/Applications`." << "Reads (|`~`|) and |`/Applications`|."
                                   << true;
        QTest::newRow("span first") << "`~/.velmora` holds it" << "`~/.velmora`| holds it" << true;
        QTest::newRow("unpaired quote") << "It's `odd" << "It's `odd" << false;
        QTest::newRow("pair then unpaired") << "`a` b `c" << "`a`| b `c" << true;
        QTest::newRow("empty span") << "x `` y" << "x  y" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void runs() {
        QFETCH(QString, paragraph);
        QFETCH(QString, runs);
        QFETCH(bool, code);
        QCOMPARE(described(CodeSpans::runs(paragraph)), runs);
        // Only a paragraph with a code span is set as styled text.
        QCOMPARE(CodeSpans().hasCode(paragraph), code);
    }

    // Read back as a document, the styled text holds exactly the paragraph's
    // characters (without the quotes), the code in the code face.
    void styledTextShowsEveryCharacterAsWritten() {
        const QString paragraph = QStringLiteral("Saved at `~/<b>&amp;  x` with <b>bold</b> & \"quotes\".");
        QTextDocument document;
        document.setHtml(CodeSpans::styled(paragraph, QStringLiteral("Mono Face")));
        QCOMPARE(document.toPlainText(), QStringLiteral("Saved at ~/<b>&amp;  x with <b>bold</b> & \"quotes\"."));
        const QString html = CodeSpans::styled(paragraph, QStringLiteral("Mono Face"));
        QVERIFY(html.contains(QStringLiteral("font-family:'Mono Face'\">~/&lt;b&gt;&amp;amp;  x</span>")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("CodeSpans", velmora::test::CodeSpansTests)

#include "CodeSpansTests.moc"
