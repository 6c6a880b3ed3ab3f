// Names that would show something other than themselves, each with the text
// every view and program shows for it, read from planted-names.json beside
// this file: the one table that the visible form's tests, the HTML views'
// test and the application's screen-walking test all read.
//
// - plantedNames(): file names a downloaded archive can carry (markup, a
//   right-to-left override that turns the visible extension, a line break
//   that draws a forged line, a terminal colour escape, bytes that are not
//   UTF-8), which every program's tests plant;
// - lookalikeNames(): names that would pass for another name or hide a
//   character (separators, isolates, characters that draw nothing, spaces at
//   a name's ends, a slash's lookalike), which the views' tests plant too;
// - applicationNames(): application names as a desktop file gives them,
//   each with an application id;
// - visibleFormCases(): each kind of character, written out or kept.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

struct PlantedName {
    std::string name;   // the real name, bytes as on disk
    std::string shown;  // how it is shown
    std::string id;     // an application's id; empty for a file name
};

const std::vector<PlantedName>& plantedNames();
const std::vector<PlantedName>& lookalikeNames();
const std::vector<PlantedName>& applicationNames();
const std::vector<PlantedName>& visibleFormCases();

}  // namespace velmora::test
