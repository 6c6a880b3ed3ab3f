/*
 * Scans once from left to right, cutting a piece before each separator and the end.
 */
#include "Platform/SplitNonEmpty.hpp"

namespace velmora {

std::vector<std::string_view> splitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // After the last piece start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return pieces;
}

}  // namespace velmora
