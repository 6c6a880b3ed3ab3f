#include "Platform/TextDecoding.hpp"

#include <unicode/unistr.h>

namespace velmora {

std::string decodeUTF8Replacing(std::string_view bytes) {
    // ICU substitutes U+FFFD for each ill-formed subsequence.
    std::string text;
    icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())))
        .toUTF8String(text);
    return text;
}

}  // namespace velmora
