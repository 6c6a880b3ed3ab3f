// The one rule for "this path lies within that folder", on path texts as they
// stand (no case folding, no link resolution). "/" holds every absolute path,
// and a folder written with a trailing "/" is that folder. Callers that compare
// another form of a path (the protection list's folded keys) apply the rule to
// that form.
#pragma once

#include <string_view>

namespace velmora::PathWithin {

// True when `path` is `folder` itself or lies below it.
bool atOrInside(std::string_view path, std::string_view folder);

// True when `path` lies below `folder`, not when it is the folder itself.
bool inside(std::string_view path, std::string_view folder);

}  // namespace velmora::PathWithin
