// The confirmation sheet's pure parts: the diff's folding of unchanged runs
// over LineDiff's own output (runs between changes, at the top, at the end,
// files without a change, an empty diff) with the added and removed counts
// and the fold's text; the code block's tinted spans (the command word, the
// quoted strings) and the command summary.
#include <QTest>

#include "Agents/LineDiff.hpp"
#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/CodeHighlight.hpp"
#include "Features/AgentAccess/DiffRows.hpp"

namespace velmora::test {

namespace {

// Numbered lines first..last, each with its line feed.
std::string numbered(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The rows as text: a line by its kind ("s", "+", "-"), a fold as "[n]".
std::string shape(const DiffRows& made, const std::vector<DiffLine>& lines) {
    std::string text;
    for (const auto& row : made.rows) {
        if (row.kind == DiffRow::Kind::fold) {
            text += "[" + std::to_string(row.value) + "]";
            continue;
        }
        const auto kind = lines.at(row.value).kind;
        text += kind == DiffLine::Kind::same ? "s" : kind == DiffLine::Kind::added ? "+" : "-";
    }
    return text;
}

std::string spansOf(std::string_view text) {
    std::string shown;
    for (const auto& span : CodeHighlight::spans(text)) {
        shown += span.kind == CodeSpan::Kind::command ? "c" : "q";
        shown += std::to_string(span.start) + ":" + std::to_string(span.length) + " ";
    }
    return shown;
}

}  // namespace

class DiffRowsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foldsUnchangedRunsOfSevenOrMore() {
        struct Case {
            const char* what;
            std::string before;
            std::string after;
            std::string rows;
            std::size_t added;
            std::size_t removed;
        };
        const std::vector<Case> cases = {
            {"6 between two changes", "a\n" + numbered(1, 6) + "b\n", "A\n" + numbered(1, 6) + "B\n",
             "-+ssssss-+", 2, 2},
            {"7 between two changes", "a\n" + numbered(1, 7) + "b\n", "A\n" + numbered(1, 7) + "B\n",
             "-+ss[3]ss-+", 2, 2},
            {"10 between two changes", "a\n" + numbered(1, 10) + "b\n", "A\n" + numbered(1, 10) + "B\n",
             "-+ss[6]ss-+", 2, 2},
            {"9 at the top", numbered(1, 9) + "b\n", numbered(1, 9) + "B\n", "[7]ss-+", 1, 1},
            {"9 at the end", "a\n" + numbered(1, 9), "A\n" + numbered(1, 9), "-+ss[7]", 1, 1},
            {"12 lines, no change", numbered(1, 12), numbered(1, 12), "[12]", 0, 0},
            {"5 lines, no change", numbered(1, 5), numbered(1, 5), "sssss", 0, 0},
            {"a new file", "", numbered(1, 3), "+++", 3, 0},
            {"only removals", numbered(1, 3), numbered(1, 2), "ss-", 0, 1},
            {"an empty diff", "", "", "", 0, 0},
        };
        for (const auto& each : cases) {
            const auto lines = LineDiff::diff(each.before, each.after);
            const auto made = DiffRows::make(lines);
            QVERIFY2(shape(made, lines) == each.rows,
                     (std::string(each.what) + ": " + shape(made, lines)).c_str());
            QVERIFY2(made.added == each.added, each.what);
            QVERIFY2(made.removed == each.removed, each.what);
        }
        QCOMPARE(DiffRows::foldText(3), std::string("\u22EF 3 unchanged"));
    }

    void tintsCommandWordsAndQuotedStrings() {
        struct Case {
            const char* text;
            const char* spans;
        };
        const std::vector<Case> cases = {
            {"claude mcp remove --scope user velmora", "c0:6 "},
            {"codex mcp add velmora", "c0:5 "},
            {"cmake --build build", "c0:5 "},
            {"Claude mcp add", ""},
            {"  claude mcp", "c2:6 "},
            {"claude mcp add velmora -- \"/home/u/.velmora/bin/velmora-mcp\"", "c0:6 q26:34 "},
            {"{\n  \"velmora\": {\"command\": \"/x\"}\n}", "q4:9 q16:9 q27:4 "},
            {"a \"b\" \"c", "q2:3 "},
            {"\"first\nsecond\"", "q0:14 "},
            {"\"é\" \"x\"", "q0:3 q4:3 "},
        };
        for (const auto& each : cases)
            QVERIFY2(spansOf(each.text) == each.spans,
                     (std::string(each.text) + " -> " + spansOf(each.text)).c_str());
    }

    void summariesTakeTheFirstThreeWords() {
        QCOMPARE(CodeHighlight::summary("claude mcp remove --scope user velmora"),
                 std::string("claude mcp remove"));
        QCOMPARE(CodeHighlight::summary("claude"), std::string("claude"));
        QCOMPARE(CodeHighlight::summary("  claude   mcp  add   x"), std::string("claude mcp add"));
        QCOMPARE(CodeHighlight::summary(""), std::string());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiffRows", velmora::test::DiffRowsTests)

#include "DiffRowsTests.moc"
