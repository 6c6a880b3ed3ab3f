// File names a downloaded archive can carry that would show something other
// than themselves: markup a rich-text view would draw, a right-to-left
// override that turns the visible extension, a line break that draws a
// forged line, a terminal colour escape and bytes that are not UTF-8. Each
// with the text every view and program shows for it.
#pragma once

#include <string>
#include <vector>

namespace velmora::test {

struct PlantedName {
    std::string name;   // the file's real name, bytes as on disk
    std::string shown;  // how it is shown
};

inline const std::vector<PlantedName>& plantedNames() {
    static const std::vector<PlantedName> names{
        {"<b>BOLD<font color=\"red\">RED.bin", "<b>BOLD<font color=\"red\">RED.bin"},
        {"<a href=x>click.bin", "<a href=x>click.bin"},
        {"&amp;&lt;script&gt;.bin", "&amp;&lt;script&gt;.bin"},
        {"<img src=x>.bin", "<img src=x>.bin"},
        {"invoice\u202Efdp.exe.bin", "invoice\\u202Efdp.exe.bin"},
        {"forged\n  [confirm] 0 B  etc.bin", "forged\\n  [confirm] 0 B  etc.bin"},
        {"red\x1b[31mRED.bin", "red\\x1B[31mRED.bin"},
        {"bad\xff\xfe.bin", "bad\\xFF\\xFE.bin"},
    };
    return names;
}

}  // namespace velmora::test
