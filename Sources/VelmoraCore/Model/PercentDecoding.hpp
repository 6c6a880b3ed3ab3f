// Percent escapes ("%2F") of file URLs and URIs turned back into bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Nothing for a broken escape ("%", "%4", "%zz"), and for an escaped NUL
// ("%00") unless `allowEscapedNul`.
std::optional<std::string> percentDecoded(std::string_view text, bool allowEscapedNul = true);

}  // namespace velmora
