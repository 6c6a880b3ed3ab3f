/*
 * Decodes names for display and compares them by their composed form. Comparisons go through
 * `key`, with shortcuts for ASCII that give the same answer without composing.
 */
#include "Model/UnicodeNames.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "Platform/TextDecoding.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::UnicodeNames {
namespace {

bool isASCII(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string text(std::string_view bytes) {
    if (isASCII(bytes)) return std::string(bytes);
    return decodeUTF8Replacing(bytes);
}

std::string key(std::string_view text) {
    // ASCII text is its own composed form; bytes that are no UTF-8 have none.
    if (isASCII(text) || !isValidUTF8(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const auto source = UnicodeText::unicode(text);
    // When ICU fails, the text serves as its own key, so the function still returns a usable one.
    if (U_FAILURE(status) || nfc == nullptr) return std::string(text);
    const icu::UnicodeString composed = nfc->normalize(source, status);
    if (U_FAILURE(status)) return std::string(text);
    return UnicodeText::utf8(composed);
}

bool less(std::string_view a, std::string_view b) {
    // ASCII names are their own keys, so comparing them directly gives the same order.
    if (isASCII(a) && isASCII(b)) return a < b;
    return key(a) < key(b);
}

bool equal(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Two differing ASCII names cannot be equivalent; if either has other bytes, the keys decide.
    if (isASCII(a) && isASCII(b)) return false;
    return key(a) == key(b);
}

}  // namespace velmora::UnicodeNames
