// Checks that the views never read outside text as markup: every text item
// of the QML files under a folder (`Text`, `Label`, `TextEdit`, `TextArea`)
// says how its text is read (a `textFormat` binding), unless its text is a
// fixed string of the file itself ("…" or qsTr("…") alone), which carries no
// outside name; and no view makes a tooltip of its own (`ToolTip { … }`):
// every view uses the attached one, whose label the design's tooltip style
// sets to plain text. Qt's default for `Text` and `Label` is automatic
// detection, which draws a file named "<b>x</b>" in bold.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

struct QmlTextProblem {
    std::string file;  // relative to the folder checked
    int line = 0;
    std::string message;
};

// The problems of one QML text; `file` names it in them.
std::vector<QmlTextProblem> checkQmlPlainText(const std::string& file, const std::string& text);

// The problems of every QML file under `folder`, in file and line order.
std::vector<QmlTextProblem> checkQmlPlainTextUnder(const std::filesystem::path& folder);

}  // namespace velmora::test
