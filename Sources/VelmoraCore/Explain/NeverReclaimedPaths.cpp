/*
 * Keeps protected places and the index database out of a reclaim plan. The constructor works out
 * the index's file paths once, refusal tests a path against the protected places and then against
 * those files, and apply uses refusal to divide a plan into kept items and left-out paths with
 * their messages. Paths are compared as text, which is why the home and index folders are also
 * held in canonical form.
 */
#include "Explain/NeverReclaimedPaths.hpp"

#include <filesystem>
#include <system_error>

#include "Explain/SingleItemPlanner.hpp"
#include "Explain/SingleItemRefusal.hpp"
#include "Model/L10n.hpp"
#include "Model/ScanRootPath.hpp"

namespace velmora {

namespace {

bool isAtOrBelow(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    if (path == folder) return true;
    if (folder == "/") return path.starts_with('/');
    // The slash check keeps "/a/bc" from counting as below "/a/b": the prefix matches, but the
    // character at 4 is "c".
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string_view withoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return path;
}

// The index file and the files SQLite keeps beside it.
constexpr std::string_view indexCompanions[] = {"", "-wal", "-shm", "-journal"};

}  // namespace

NeverReclaimedPaths::NeverReclaimedPaths(std::string home, const std::string& databasePath,
                                         const PlatformPathRules& rules)
    : home_(std::move(home)), canonicalHome_(ScanRootPath::canonical(home_)), rules_(rules) {
    // A relative path is fixed against the working directory of this moment; if that fails, it is
    // used as given.
    std::error_code error;
    std::filesystem::path database = std::filesystem::absolute(databasePath, error);
    if (error) database = databasePath;
    const std::string name = database.filename().string();
    // Without a file name, as when the path ends in a slash, no index files are listed and the
    // index check matches nothing.
    if (name.empty()) return;
    std::vector<std::string> folders{std::string(withoutTrailingSlash(database.parent_path().string()))};
    const std::string canonicalFolder = ScanRootPath::canonical(folders.front());
    if (canonicalFolder != folders.front()) folders.push_back(canonicalFolder);
    for (const auto& folder : folders) {
        if (folder.empty()) continue;
        // Folder "/data" and name "x.db" give "/data/x.db", "/data/x.db-wal" and so on; the root
        // already ends in its slash.
        const std::string prefix = folder == "/" ? folder : folder + "/";
        for (const auto companion : indexCompanions)
            indexFiles_.push_back(prefix + name + std::string(companion));
    }
}

bool NeverReclaimedPaths::isIndexOrHoldsIt(std::string_view path) const {
    // Moving the file, or a folder that holds it, would take the index away.
    for (const auto& file : indexFiles_) {
        // The index file takes the place of the path and the given path that of the folder, so
        // "/data" matches "/data/x.db" but "/data/other" does not.
        if (isAtOrBelow(file, path)) return true;
    }
    return false;
}

std::optional<std::string> NeverReclaimedPaths::refusal(std::string_view rawPath) const {
    const std::string_view path = withoutTrailingSlash(rawPath);
    auto reason = SingleItemPlanner::protectedReason(path, canonicalHome_, rules_);
    // The home folder as given is tried only when it differs from the canonical one, so either
    // spelling protects.
    if (!reason && canonicalHome_ != home_) reason = SingleItemPlanner::protectedReason(path, home_, rules_);
    // The index in use, wherever --db put it.
    if (!reason && isIndexOrHoldsIt(path)) reason = L10n::tr("Velmora's own index");
    if (!reason) return std::nullopt;
    return SingleItemRefusal::protectedPlace(*reason).message();
}

NeverReclaimedPaths::Result NeverReclaimedPaths::apply(ReclaimPlan plan) const {
    Result result;
    std::vector<ReclaimPlanItem> kept;
    kept.reserve(plan.items.size());
    for (auto& item : plan.items) {
        // Items of another source kind, or without a file path, are kept without a test. The kept
        // ones stay in their order.
        const auto path = item.filePath();
        const auto message =
            item.source.kind == ReclaimSource::Kind::path && path ? refusal(*path) : std::nullopt;
        if (message) {
            result.leftOut.push_back({*path, *message});
        } else {
            kept.push_back(std::move(item));
        }
    }
    plan.items = std::move(kept);
    result.plan = std::move(plan);
    return result;
}

}  // namespace velmora
