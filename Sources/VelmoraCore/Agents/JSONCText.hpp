// JSON with comments made plain enough for a strict reader: comments out,
// trailing commas out. Used only to recognise an existing server entry in
// files such as editor settings; such files are never rewritten.
#pragma once

#include <string>
#include <string_view>

namespace velmora::JSONCText {

// The text without `//` and `/* */` comments (a block becomes one space) and
// without commas that stand right before `}` or `]`; strings stay untouched.
std::string strip(std::string_view text);

}  // namespace velmora::JSONCText
