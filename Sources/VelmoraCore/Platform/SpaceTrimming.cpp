/*
 * Searches inward from both ends for the first character to keep.
 */
#include "Platform/SpaceTrimming.hpp"

namespace velmora {

std::string_view trimmingSpaces(std::string_view text) {
    constexpr std::string_view spaces = " \t\r\n";
    const auto start = text.find_first_not_of(spaces);
    // Past this check the backward search must find a character.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(spaces) - start + 1);
}

}  // namespace velmora
