// The names in a slash-separated path, empty ones (from leading, doubled or
// trailing slashes) left out: "/a//b/" gives "a" and "b". "." and ".." are
// kept as they stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::vector<std::string> pathComponents(std::string_view path);

}  // namespace velmora
