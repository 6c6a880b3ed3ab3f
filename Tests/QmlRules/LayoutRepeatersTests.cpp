/*
 * Runs the Repeater search over the application's own views, where any find is a failure, and over
 * short QML texts that have to give exact finds or none.
 */
#include <gtest/gtest.h>

#include "LayoutRepeaters.hpp"
#include "TestBuildPaths.hpp"

using velmora::test::layoutRepeaters;
using velmora::test::layoutRepeatersUnder;

namespace fs = std::filesystem;

// The application's views put the rows a model rebuilds into positioners.
TEST(LayoutRepeaters, NoViewOfTheApplicationRepeatsInsideALayout) {
    for (const auto& found : layoutRepeatersUnder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Velmora")) {
        ADD_FAILURE() << found.file << ":" << found.line << ": a Repeater inside a " << found.layout
                      << "; put its rows in a Row or Column inside the layout";
    }
}

TEST(LayoutRepeaters, ARepeaterDirectlyInALayoutIsFoundWithItsLine) {
    const auto found = layoutRepeaters(
        "import QtQuick\nimport QtQuick.Layouts as L\n\nItem {\n    L.GridLayout {\n        columns: 2\n"
        "        Repeater {\n            model: view.rows\n            Text { text: modelData }\n        }\n"
        "    }\n    component Line: RowLayout {\n        Repeater { model: [1, 2] }\n    }\n}\n",
        "View.qml");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "View.qml");
    EXPECT_EQ(found[0].line, 7);
    EXPECT_EQ(found[0].layout, "GridLayout");
    EXPECT_EQ(found[1].line, 13);
    EXPECT_EQ(found[1].layout, "RowLayout");
}

TEST(LayoutRepeaters, PositionersFixedCountsCommentsAndTextsPass) {
    // Each row is a near miss. In "braces in a text", reading the string as code would close Text
    // at its first brace and then open a Repeater directly in the RowLayout. WrapLayout passes
    // because type names are compared whole, and the function body shows that the braces of blocks
    // leave the stack balanced.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a Column inside the layout", "ColumnLayout {\n    Column {\n        Repeater { model: rows }\n    }\n}\n"},
        {"a fixed count", "RowLayout {\n    Repeater {\n        model: 3\n        Item {}\n    }\n}\n"},
        {"a delegate that is a layout", "Column {\n    Repeater {\n        model: rows\n        RowLayout {}\n    }\n}\n"},
        {"our own wrapping layout", "WrapLayout {\n    Repeater { model: chips }\n}\n"},
        {"a commented-out Repeater", "RowLayout {\n    // Repeater { model: rows }\n    /* Repeater {\n }*/\n}\n"},
        {"braces in a text", "RowLayout {\n    Text { text: \"} Repeater {\" }\n}\n"},
        {"a function body", "RowLayout {\n    function f() { if (x) { return 1 } }\n    Row { Repeater { model: x } }\n}\n"},
    };
    for (const auto& c : cases) {
        // The row's description goes into the failure, since the QML alone would not say which
        // rule broke.
        EXPECT_TRUE(layoutRepeaters(c.text, "View.qml").empty()) << c.what;
    }
}
