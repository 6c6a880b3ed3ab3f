// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) through
// OpenSSL: the file identifiers of scan records and the configuration inside
// install links.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::Base64 {

std::string encoded(std::string_view bytes);

// The bytes of a padded Base64 text; absent when the text is not one.
std::optional<std::string> decoded(std::string_view text);

}  // namespace velmora::Base64
