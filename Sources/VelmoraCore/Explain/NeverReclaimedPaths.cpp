#include "Explain/NeverReclaimedPaths.hpp"

#include <filesystem>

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
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string_view withoutTrailingSlash(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    return path;
}

}  // namespace

NeverReclaimedPaths::NeverReclaimedPaths(std::string home, const std::string& databasePath,
                                         const PlatformPathRules& rules)
    : home_(std::move(home)),
      canonicalHome_(ScanRootPath::canonical(home_)),
      indexFolder_(ScanRootPath::canonical(std::filesystem::path(databasePath).parent_path().string())),
      rules_(rules) {}

std::optional<std::string> NeverReclaimedPaths::refusal(std::string_view rawPath) const {
    const std::string_view path = withoutTrailingSlash(rawPath);
    auto reason = SingleItemPlanner::protectedReason(path, canonicalHome_, rules_);
    if (!reason && canonicalHome_ != home_) reason = SingleItemPlanner::protectedReason(path, home_, rules_);
    // The folder of the index in use, wherever --db put it: moving it, or a
    // folder that holds it, would take the index away.
    if (!reason && (isAtOrBelow(path, indexFolder_) || isAtOrBelow(indexFolder_, path))) {
        reason = L10n::tr("Velmora's own index");
    }
    if (!reason) return std::nullopt;
    return SingleItemRefusal::protectedPlace(*reason).message();
}

NeverReclaimedPaths::Result NeverReclaimedPaths::apply(ReclaimPlan plan) const {
    Result result;
    std::vector<ReclaimPlanItem> kept;
    kept.reserve(plan.items.size());
    for (auto& item : plan.items) {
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
