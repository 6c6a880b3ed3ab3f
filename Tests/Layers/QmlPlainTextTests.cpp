#include <gtest/gtest.h>

#include "QmlPlainText.hpp"
#include "TestBuildPaths.hpp"

using velmora::test::checkQmlPlainText;
using velmora::test::checkQmlPlainTextUnder;

namespace fs = std::filesystem;

namespace {

std::vector<int> problemLines(const std::string& text) {
    std::vector<int> lines;
    for (const auto& problem : checkQmlPlainText("View.qml", text)) lines.push_back(problem.line);
    return lines;
}

}  // namespace

TEST(QmlPlainText, TheApplicationsViewsReadNoOutsideTextAsMarkup) {
    for (const auto& problem : checkQmlPlainTextUnder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Velmora")) {
        ADD_FAILURE() << problem.file << ":" << problem.line << ": " << problem.message;
    }
}

TEST(QmlPlainText, ATextWithoutTextFormatIsNamedUnlessItsTextIsFixed) {
    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"Item {\n  Text { text: row.name }\n}\n", {2}},
        {"Item {\n  Text {\n    text: row.name\n    textFormat: Text.PlainText\n  }\n}\n", {}},
        {"Text { textFormat: Text.StyledText; text: built }\n", {}},
        // A fixed string carries no outside name; anything built from one may.
        {"Column {\n  Text { text: \"Size\" }\n  Text { text: qsTr(\"Folder\") }\n"
         "  Text { text: qsTr(\"%1 files\").arg(n) }\n  Text { text: \"In \" + name }\n}\n",
         {4, 5}},
        // No text at all: whoever uses it sets one.
        {"Label {\n  id: label\n}\n", {1}},
        {"TextEdit { readOnly: true; text: body }\nTextArea { placeholderText: qsTr(\"Message\") }\n",
         {1, 2}},
        // A binding of a nested object is not the text item's own.
        {"Text {\n  text: name\n  Rectangle { property int textFormat: 0 }\n}\n", {1}},
        // Types that only start like a text type, and text in comments and strings.
        {"TextMetrics { text: name }\nTextInput { text: name }\n// Text { text: name }\n"
         "Item { property string s: \"Text { text: x }\" }\n",
         {}},
        {"Delegate {\n  delegate: Text { text: modelData }\n}\n", {2}},
        // The views use the attached tooltip only.
        {"Item {\n  ToolTip {\n    text: path\n  }\n  ToolTip.text: path\n}\n", {2}},
    };
    for (const auto& c : cases) EXPECT_EQ(problemLines(c.text), c.lines) << c.text;
}
