/*
 * Holds ticks as a set of paths and applies them to whatever rows the caller passes in. A tick
 * without a matching row stays in the set until it is dropped, but adds nothing to the summary or
 * the picks.
 */
#include "LargeFiles/LargeFilesSelection.hpp"

namespace velmora {

void LargeFilesSelection::toggle(const std::string& path) {
    if (!paths_.insert(path).second) paths_.erase(path);
}

void LargeFilesSelection::keep(const std::vector<LargeFileRow>& rows) {
    std::unordered_set<std::string> kept;
    for (const auto& row : rows) {
        if (paths_.contains(row.path)) kept.insert(row.path);
    }
    paths_ = std::move(kept);
}

LargeFilesSelection::Summary LargeFilesSelection::summary(const std::vector<LargeFileRow>& rows) const {
    Summary summary;
    for (const auto& row : rows) {
        if (!paths_.contains(row.path)) continue;
        ++summary.count;
        summary.bytes += row.bytes;
    }
    return summary;
}

std::vector<LargeFilesSelection::Pick> LargeFilesSelection::picks(const std::vector<LargeFileRow>& rows) const {
    std::vector<Pick> list;
    // Walking the rows rather than the unordered set gives the picks the list's order.
    for (const auto& row : rows) {
        if (paths_.contains(row.path)) list.push_back({row.path, row.bytes});
    }
    return list;
}

}  // namespace velmora
