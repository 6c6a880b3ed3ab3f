// Finds every Repeater that is a direct child of a Qt Quick Layout (RowLayout,
// ColumnLayout, GridLayout) in the QML files under a folder. Qt 6.4's Layouts
// keep the items a Repeater removes when its model changes, and a Column that
// positions such a Layout before it has caught up reads a destroyed item: the
// rows a model rebuilds go into a positioner (Row, Column) inside the Layout.
// A Repeater over a fixed count ("model: 3") never removes an item and passes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

struct LayoutRepeater {
    std::string file;  // relative to the folder searched
    int line = 0;      // of the Repeater
    std::string layout;
};

// The Repeaters directly inside a Layout in one file's QML text.
std::vector<LayoutRepeater> layoutRepeaters(const std::string& text, const std::string& file);
// The same over every .qml file below `folder`, in file order.
std::vector<LayoutRepeater> layoutRepeatersUnder(const std::filesystem::path& folder);

}  // namespace velmora::test
