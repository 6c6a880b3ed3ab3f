#include "Model/InsideRowSentence.hpp"

#include <cctype>

#include "Model/L10n.hpp"

namespace velmora::InsideRowSentence {

namespace {

bool isUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

// A name said with a vowel first: one that begins with a vowel letter, or
// initials (two capitals) whose first letter's name does ("LM", "SDK").
bool saidWithAVowel(std::string_view name) {
    if (name.empty()) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (std::string_view("AEIOU").find(first) != std::string_view::npos) return true;
    const bool initials = name.size() > 1 && isUpper(name[0]) && isUpper(name[1]);
    return initials && std::string_view("FHLMNRSX").find(first) != std::string_view::npos;
}

}  // namespace

std::string of(std::string_view toolName) {
    if (saidWithAVowel(toolName)) return L10n::tr("Part of an {} item. Reclaim it from Dev Caches.", toolName);
    return L10n::tr("Part of a {} item. Reclaim it from Dev Caches.", toolName);
}

}  // namespace velmora::InsideRowSentence
