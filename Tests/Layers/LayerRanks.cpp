/*
 * Maps each listed entry to its position and finds a file's layer as the longest entry that holds
 * it.
 */
#include "LayerRanks.hpp"

namespace velmora::test {

LayerRanks::LayerRanks(const std::vector<std::string>& order) {
    // For an entry listed twice, emplace keeps the first, lower rank.
    for (std::size_t i = 0; i < order.size(); ++i) rank_.emplace(order[i], i);
}

std::optional<std::string> LayerRanks::layerOf(const std::string& file) const {
    std::optional<std::string> best;
    for (const auto& [entry, rank] : rank_) {
        // The added slash keeps Core/Base from claiming Core/Baseline/Value.hpp.
        const bool holds = file == entry || file.starts_with(entry + "/");
        if (holds && (!best || entry.size() > best->size())) best = entry;
    }
    return best;
}

std::string LayerRanks::trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace velmora::test
