/*
 * Routes a request in stages. An application selector ends the routing at once; otherwise the
 * selectors are split into plain paths, planned one by one, and the rest, planned together by the
 * plan builder. Both halves feed the same lists of items, withheld items and left-out paths, which
 * are merged into one plan at the end. That plan is returned if it still has items, or else a
 * refusal that names what fell away.
 */
#include "HandOff/ReclaimHandOffPlanner.hpp"

#include <set>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Apps/InfoPlist.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Explain/SingleItemPlanner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/PathWithin.hpp"
#include "Platform/RandomUUID.hpp"
#include "Protection/ProtectionStore.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

// An empty function falls back to its default. The gate's default reads home_, not the moved-from
// parameter, so home_ must stay declared before gate_.
ReclaimHandOffPlanner::ReclaimHandOffPlanner(IndexStore& store, std::string home,
                                             std::optional<ProtectionList> protection, Exists fileExists,
                                             Exists entryExists, std::optional<NeverReclaimedPaths> gate)
    : store_(store),
      home_(std::move(home)),
      protection_(std::move(protection)),
      fileExists_(fileExists ? std::move(fileExists) : Exists(&SingleItemPlanner::defaultFileExists)),
      entryExists_(entryExists ? std::move(entryExists) : Exists(&ReclaimPlan::entryExists)),
      gate_(gate ? std::move(*gate) : NeverReclaimedPaths::forStore(store, home_)) {}

// Walks the components from the left, so the outermost bundle wins:
// "/Applications/Foo.app/Contents/Bar.app" gives "/Applications/Foo.app". Empty components are
// skipped, which collapses doubled slashes in the result.
std::optional<std::string> ReclaimHandOffPlanner::appBundle(std::string_view path) {
    std::string prefix;
    std::size_t at = 0;
    while (at <= path.size()) {
        auto slash = path.find('/', at);
        auto piece = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (!piece.empty()) {
            prefix += "/";
            prefix += piece;
            // Five characters means at least one before the extension, so a component named just
            // ".app" does not count.
            if (piece.size() >= 5) {
                std::string tail(piece.substr(piece.size() - 4));
                for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (tail == ".app") return prefix;
            }
        }
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return std::nullopt;
}

std::string ReclaimHandOffPlanner::appBundleReason(const std::string& bundlePath) {
    std::string bundleId = "<bundleId>";
    try {
        // A missing or empty identifier also keeps the placeholder, so the sentence still shows
        // the form of the selector to use.
        if (auto info = InfoPlist::read(bundlePath);
            info && info->bundleIdentifier && !info->bundleIdentifier->empty())
            bundleId = *info->bundleIdentifier;
    } catch (const std::exception&) {
        // An unreadable bundle keeps the placeholder.
    }
    return "An app bundle. Use app:" + bundleId + " so the app removal checks apply.";
}

// Works in passes: duplicates go first, then the file paths of what remains are collected, then
// nested items are dropped. From "/a", "/a/b" and "/a", only the first "/a" is kept. Items without
// a file path take no part in the nesting test.
std::vector<ReclaimPlanItem> ReclaimHandOffPlanner::withoutOverlaps(
    const std::vector<ReclaimPlanItem>& items) {
    std::vector<ReclaimPlanItem> unique;
    std::set<std::string> seen;
    for (const auto& item : items) {
        if (seen.insert(item.storedLocation()).second) unique.push_back(item);
    }
    std::vector<std::string> files;
    for (const auto& item : unique) {
        if (auto path = item.filePath()) files.push_back(*path);
    }
    std::vector<ReclaimPlanItem> kept;
    for (const auto& item : unique) {
        auto path = item.filePath();
        bool nested = false;
        if (path) {
            for (const auto& other : files) {
                // The inequality keeps an item from being compared with its own entry in files.
                if (other != *path && PathWithin::inside(*path, other)) {
                    nested = true;
                    break;
                }
            }
        }
        if (!nested) kept.push_back(item);
    }
    return kept;
}

ReclaimHandOffPlanner::Route ReclaimHandOffPlanner::route(const ReclaimHandOffRequest& request) const {
    const auto& selectors = request.selectors;
    std::vector<std::string> bundleIds;
    for (const auto& selector : selectors) {
        if (selector.kind == ReclaimSelector::Kind::appBundle) bundleIds.push_back(selector.value);
    }
    // An application removal must be the request's only selector; a second one of any kind turns
    // the whole request into a refusal. No plan is built here, only the bundle id is handed on.
    if (!bundleIds.empty()) {
        if (selectors.size() == 1)
            return Route{Route::Kind::appRemoval, std::nullopt, bundleIds.front(), {}, {}};
        return Route{Route::Kind::refused, std::nullopt, {}, ReclaimHandOffRefusal::appRemovalAlone(), {}};
    }

    // Loaded once, so the builder, the single-path planner and the final merge all judge by the
    // same list.
    const ProtectionList list = protection_ ? *protection_ : ProtectionStore(store_).loadForPlanning();
    std::vector<ReclaimPlanItem> items;
    std::vector<ProtectedPlanItem> withheld;
    std::vector<ReclaimHandOffLeftOut> leftOut;

    std::vector<LeftOutPath> refusedItems;
    // Records each refusal twice: in leftOut for the agent's answer, and in refusedItems for the
    // merged plan.
    const auto leaveOut = [&](const std::vector<LeftOutPath>& refused) {
        for (const auto& item : refused) leftOut.push_back({item.path, item.message});
        refusedItems.insert(refusedItems.end(), refused.begin(), refused.end());
    };

    std::vector<ReclaimSelector> others;
    std::vector<std::string> paths;
    // Each path as it was written, judged too (empty: written as it is).
    std::vector<std::string> written;
    for (const auto& selector : selectors) {
        if (selector.kind == ReclaimSelector::Kind::path) {
            // paths and written must grow together, because the loop below reads both at the same
            // index.
            paths.push_back(FileURLPath::of(selector.value).value_or(selector.value));
            written.push_back(selector.writtenPath);
        } else {
            others.push_back(selector);
        }
    }
    if (!others.empty()) {
        ReclaimPlanBuilder builder(store_, list);
        builder.setNeverReclaimed(gate_);
        const ReclaimPlan built = builder.build(request.scanId, others);
        leaveOut(built.neverReclaimed);
        items.insert(items.end(), built.items.begin(), built.items.end());
        withheld.insert(withheld.end(), built.protectedItems.begin(), built.protectedItems.end());
    }

    if (!paths.empty()) {
        std::vector<DevCacheRecord> rows;
        try {
            rows = DevCacheStore::devCaches(store_, request.scanId);
        } catch (const IndexStoreError&) {
            // Passed on unchanged, while any other exception is wrapped, so callers meet one error
            // type when the rows cannot be read.
            throw;
        } catch (const std::exception&) {
            throw IndexStoreError::readFailed(std::current_exception());
        }
        std::vector<UnusedItem> unused;
        try {
            unused = UnusedStore::unusedItems(store_, request.scanId);
        } catch (const std::exception&) {
            // Unlike the developer-cache rows, unreadable unused items do not stop the request;
            // planning goes on as if there were none.
            unused.clear();
        }
        const std::string canonicalHome = ScanRootPath::canonical(home_);
        const SingleItemPlanner planner(store_, canonicalHome, list, fileExists_, PlatformPathRules::system(),
                                        gate_);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::string& p = paths[i];
            // Tested before the gate and the planner, so a path in a bundle is answered with the
            // application selector to use instead.
            if (auto bundle = appBundle(p)) {
                leftOut.push_back({p, appBundleReason(*bundle)});
                continue;
            }
            // Both spellings are judged, since a refusal of either one leaves the path out. The
            // written form goes first and its message wins, but the path reported is p.
            auto message = written[i].empty() ? std::nullopt : gate_.refusal(written[i]);
            if (!message) message = gate_.refusal(p);
            if (message) {
                leaveOut({{p, *message}});
                continue;
            }
            std::optional<std::int64_t> size;
            try {
                size = ScanRecordStore::indexedSize(store_, request.scanId, p);
            } catch (const std::exception&) {
                // An unreadable size does not leave the path out; the planner is given no size
                // instead.
                size.reset();
            }
            auto result = planner.plan(request.scanId, p, size, rows, unused);
            if (result.refusal()) {
                leftOut.push_back({p, result.refusal()->message()});
                continue;
            }
            const auto& plan = *result.plan();
            leaveOut(plan.neverReclaimed);
            items.insert(items.end(), plan.items.begin(), plan.items.end());
            withheld.insert(withheld.end(), plan.protectedItems.begin(), plan.protectedItems.end());
        }
    }

    // Overlaps are removed only here because the builder and each path were planned separately, so
    // one can yield "/x" and another "/x/y". Protection and existence are then applied to the
    // combined items under a new plan id.
    const ReclaimPlan merged = ReclaimPlan{randomUUIDText(),
                                           request.scanId,
                                           std::chrono::system_clock::now(),
                                           withoutOverlaps(items),
                                           {},
                                           std::move(withheld),
                                           std::move(refusedItems)}
                                   .applyingProtection(list)
                                   .checkingExistence(entryExists_);
    // Protected and vanished items are not listed in leftOut here, as they stay in the plan
    // itself.
    if (!merged.items.empty()) return Route{Route::Kind::plan, merged, {}, std::nullopt, std::move(leftOut)};

    // A refusal carries no plan, so these items have to be named one by one for the agent to learn
    // why nothing was left.
    for (const auto& item : merged.protectedItems)
        leftOut.push_back({item.item.filePath().value_or(item.item.path), "Protected."});
    for (const auto& item : merged.alreadyGone) leftOut.push_back({item.storedLocation(), "Already gone."});
    return Route{
        Route::Kind::refused, std::nullopt, {}, ReclaimHandOffRefusal::nothingToReview(), std::move(leftOut)};
}

}  // namespace velmora
