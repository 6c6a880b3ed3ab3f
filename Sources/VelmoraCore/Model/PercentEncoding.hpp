// The one percent encoder of the core (the counterpart of percentDecoded):
// works on bytes, so text that is not valid UTF-8 is still encoded byte by
// byte and every result parses as a URI part; valid UTF-8 gives each
// character's UTF-8 bytes as escapes.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

namespace PercentEncoding {
// The unreserved characters of RFC 3986 (66 of them).
inline constexpr std::string_view unreserved =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
}  // namespace PercentEncoding

// Every byte that is not one of the ASCII characters of `kept` written as "%"
// and two upper-case hexadecimal digits; the kept ones as they are.
std::string percentEncoded(std::string_view bytes, std::string_view kept);

}  // namespace velmora
