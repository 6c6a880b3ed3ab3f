/*
 * Reads the joined root list, makes each path canonical, then drops repeats and nested roots.
 * Canonical form comes first because both checks compare plain text.
 */
#include "IndexStore/StoredRootPaths.hpp"

#include <algorithm>
#include <optional>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ScanRootPath.hpp"

namespace velmora {

namespace {

bool liesInside(const std::string& path, const std::string& other) {
    // Each path is also compared with itself; without this, "/" would count as inside itself and
    // vanish.
    if (path == other) return false;
    // The added slash keeps "/data2" out of "/data". The root needs its own case, as "//" would
    // match no ordinary path.
    return other == "/" || path.starts_with(other + "/");
}

}  // namespace

std::vector<std::string> storedRootPaths(IndexStore& store, const std::string& scanId) {
    const auto text = store.read([&](SQLiteDatabase& db) -> std::optional<std::string> {
        auto st = db.prepare("SELECT rootPaths FROM scans WHERE scanId = ?");
        st.bind(1, scanId);
        if (!st.step() || st.columnIsNull(0)) return std::nullopt;
        return st.columnText(0);
    });
    if (!text) return {};
    std::vector<std::string> unique;
    for (const auto& piece : ScanSummaryStore::splitRootPaths(*text)) {
        auto canonical = ScanRootPath::canonical(piece);
        if (std::find(unique.begin(), unique.end(), canonical) == unique.end())
            unique.push_back(std::move(canonical));
    }
    std::vector<std::string> roots;
    for (const auto& path : unique) {
        const bool inside = std::any_of(unique.begin(), unique.end(),
                                        [&](const std::string& other) { return liesInside(path, other); });
        if (!inside) roots.push_back(path);
    }
    return roots;
}

}  // namespace velmora
