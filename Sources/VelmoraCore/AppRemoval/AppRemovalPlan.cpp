/*
 * Answers questions about a removal's items, words the confirm button and turns the items into a
 * reclaim plan. The counts and titles are worked out from `items` on each call, so nothing has to
 * be kept in step when the list changes. A reclaim plan is built in two stages: the first overload
 * converts each item, and the second filters that result and withdraws it when the bundle did not
 * survive. The button can then be worded again from the filtered plan, so that it counts what is
 * left.
 */
#include "AppRemoval/AppRemovalPlan.hpp"

#include <algorithm>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ScannedItems.hpp"
#include "Model/L10n.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

std::int64_t AppRemovalPlan::totalBytes() const {
    std::int64_t total = 0;
    for (const auto& item : items) total += item.sizeBytes;
    return total;
}

bool AppRemovalPlan::includesApp() const {
    return std::any_of(items.begin(), items.end(),
                       [](const AppRemovalItem& item) { return item.kind == AppRemovalItemKind::app; });
}

// Together with the bundle's own items this adds up to `items.size()`; the cast is there because
// count_if returns a signed number.
std::size_t AppRemovalPlan::leftoverCount() const {
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const AppRemovalItem& item) {
        return item.kind != AppRemovalItemKind::app;
    }));
}

std::vector<AppRemovalItem> AppRemovalPlan::launchAgents() const {
    std::vector<AppRemovalItem> agents;
    std::copy_if(items.begin(), items.end(), std::back_inserter(agents),
                 [](const AppRemovalItem& item) { return item.kind == AppRemovalItemKind::launchAgent; });
    return agents;
}

bool AppRemovalPlan::includesPreferences() const {
    return std::any_of(items.begin(), items.end(), [](const AppRemovalItem& item) {
        return item.kind == AppRemovalItemKind::preferences;
    });
}

// Compares the text as it stands, so another spelling of the same path finds nothing.
std::optional<AppRemovalItemKind> AppRemovalPlan::kind(const std::string& path) const {
    for (const auto& item : items) {
        if (item.path == path) return item.kind;
    }
    return std::nullopt;
}

// The uninstall wording needs both the command and a bundle among the items; a command alone falls
// back to the Trash wording.
std::string AppRemovalPlan::confirmTitle() const {
    if (appCommand && includesApp()) return uninstallTitle(leftoverCount());
    return confirmTitle(includesApp(), leftoverCount());
}

std::string AppRemovalPlan::uninstallTitle(std::size_t leftovers) {
    if (leftovers == 0) return L10n::tr("Uninstall app");
    return L10n::tr("Uninstall app and move {} {} to Trash", leftovers, leftovers == 1 ? "item" : "items");
}

std::string AppRemovalPlan::confirmTitle(bool includesApp, std::size_t leftovers) {
    if (includesApp) {
        if (leftovers == 0) return L10n::tr("Move app to Trash");
        // The noun is inserted as it is, not translated.
        return L10n::tr("Move app and {} {} to Trash", leftovers, leftovers == 1 ? "item" : "items");
    }
    if (leftovers == 1) return L10n::tr("Move 1 leftover to Trash");
    return L10n::tr("Move {} leftovers to Trash", leftovers);
}

// Starts from the plan's own items. If an application with three leftovers loses one to
// protection, three items remain, one of them the bundle, and the title speaks of 2 items.
std::string AppRemovalPlan::confirmTitle(const ReclaimPlan& plan) const {
    std::size_t apps = 0;
    for (const auto& reclaimItem : plan.items) {
        const auto path = reclaimItem.filePath();
        if (!path) continue;
        if (kind(*path) == AppRemovalItemKind::app) ++apps;
    }
    if (appCommand && apps > 0) return uninstallTitle(plan.items.size() - apps);
    return confirmTitle(apps > 0, plan.items.size() - apps);
}

ReclaimPlan AppRemovalPlan::reclaimPlan(const std::string& scanId, const std::string& id,
                                        std::chrono::system_clock::time_point createdAt) const {
    ReclaimPlan plan;
    plan.id = id;
    plan.scanId = scanId;
    plan.createdAt = createdAt;
    for (const auto& item : items) {
        // The command replaces the Trash move for the bundle only; leftovers of an uninstalled
        // application still go to the Trash.
        const bool uninstalled = appCommand && item.kind == AppRemovalItemKind::app;
        plan.items.push_back(ReclaimPlanItem{ReclaimPlanItem::fileURL(item.path), item.sizeBytes,
                                             safety(item.kind),
                                             uninstalled ? *appCommand : CleanCommand::removeDirectory(),
                                             ReclaimSource::appBundle(bundleId, displayName)});
    }
    // The files as the removal found them are what the user reviews.
    ScannedItems::attachObserved(plan.items);
    return plan;
}

std::optional<ReclaimPlan> AppRemovalPlan::reclaimPlan(
    const std::string& scanId, const ProtectionList& protection, const NeverReclaimedPaths& neverReclaimed,
    const std::string& id, std::chrono::system_clock::time_point createdAt) const {
    ReclaimPlan plan =
        neverReclaimed.apply(reclaimPlan(scanId, id, createdAt)).applyingProtection(protection);
    // With no bundle to keep there is nothing to refuse, so the filtered plan is returned even if
    // it has become empty.
    if (!appPath) return plan;
    const bool keepsApp = std::any_of(plan.items.begin(), plan.items.end(), [&](const ReclaimPlanItem& item) {
        return item.filePath() == appPath;
    });
    // Leftovers must not go while their application stays, so losing the bundle drops the whole
    // plan.
    if (!keepsApp) return std::nullopt;
    return plan;
}

}  // namespace velmora
