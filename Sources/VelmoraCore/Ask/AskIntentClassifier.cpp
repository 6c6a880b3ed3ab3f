#include "Ask/AskIntentClassifier.hpp"

namespace velmora {

namespace {

constexpr std::string_view rightDoubleQuote = "\xE2\x80\x9D";  // U+201D

bool trimmable(char c) {
    switch (c) {
        case '?':
        case ',':
        case '!':
        case ';':
        case ':':
        case '"':
        case '\'':
        case '`':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string AskIntentClassifier::trimPath(std::string_view text) {
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        if (trimmable(text.front())) {
            text.remove_prefix(1);
            changed = true;
        } else if (text.starts_with(rightDoubleQuote)) {
            text.remove_prefix(rightDoubleQuote.size());
            changed = true;
        }
        if (text.empty()) break;
        if (trimmable(text.back())) {
            text.remove_suffix(1);
            changed = true;
        } else if (text.ends_with(rightDoubleQuote)) {
            text.remove_suffix(rightDoubleQuote.size());
            changed = true;
        }
    }
    // Lengths below count characters; "/" and "." are single bytes, and a
    // text of one byte is one character, so byte counts give the same answer
    // wherever they decide.
    while (text.size() > 1 && text.back() == '/') text.remove_suffix(1);
    if (text.size() > 1 && text.back() == '.') text.remove_suffix(1);
    return std::string(text);
}

}  // namespace velmora
