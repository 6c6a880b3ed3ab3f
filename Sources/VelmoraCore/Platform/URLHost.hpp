// The host of a URL text, read by libcurl's URL parser: none when the text
// is not a URL or names no host (a mailto: address, a bare path).
#pragma once

#include <optional>
#include <string>

namespace velmora {

std::optional<std::string> urlHost(const std::string& text);

}  // namespace velmora
