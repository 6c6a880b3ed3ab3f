// The planning of one path: the pre-checks (Trash, protection list) and the
// routing through developer-cache rows, unused items, the built-in places and
// a plain Trash move.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Action/NeverReclaimedPlaces.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ScannedItems.hpp"
#include "Explain/SingleItemPlanner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ModelLibrary/ModelRemoval.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/RandomUUID.hpp"
#include "Protection/ProtectionStore.hpp"

namespace velmora {
namespace {

using Result = SingleItemPlanResult;

// `path` begins with `folder` followed by "/" (or with `folder` when it
// already ends in "/").
bool liesInside(std::string_view path, std::string_view folder) {
    // back() on an empty view is undefined, so this test has to stay first; an empty folder holds
    // nothing.
    if (folder.empty()) return false;
    if (folder.back() == '/') return path.size() > folder.size() && path.starts_with(folder);
    // The slash test keeps "/a/bc" from counting as inside "/a/b". The length test asks for at
    // least one character after the slash, so "/a/b" and "/a/b/" are not inside "/a/b", while
    // "/a/b/c" is.
    return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string withoutOneTrailingSlash(std::string_view path) {
    // The length test keeps "/" itself whole. Only one slash goes: "/a//" becomes "/a/".
    if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

// A plan of the items, each with what the scan found at its place; one
// that cannot be read gets none (and is not moved).
ReclaimPlan newPlan(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem> items) {
    // An exception here doesn't stop the planning: the plan is still built from the items as they
    // stand, which helps plan() keep its promise not to throw.
    try {
        ScannedItems::attachWhilePlanning(store, scanId, items);
    } catch (const std::exception&) {
    }
    return ReclaimPlan{randomUUIDText(), scanId, std::chrono::system_clock::now(), std::move(items), {}, {}};
}

// A stored tier text that isn't recognised counts as confirm, not as auto, so the user is still
// asked.
ReclaimSafety tierOfRow(const DevCacheRecord& row) {
    return reclaimSafetyFromRaw(row.safety).value_or(ReclaimSafety::confirm);
}

// Takes the larger of the two sizes, so the plan doesn't show less than the view did: 100 from the
// index and 250 from the view give 250. A missing view size counts as 0.
void adjustSize(ReclaimPlanItem& item, std::optional<std::int64_t> allocSize) {
    item.sizeBytes = std::max(item.sizeBytes, allocSize.value_or(0));
}

}  // namespace

// `home` is moved into `home_`, so later initializers must read `home_`. That works because
// members are initialized in the order of their declaration, where `home_` stands before the gate
// and the model stores. The store and the rules are kept as references and must outlive the
// planner.
SingleItemPlanner::SingleItemPlanner(IndexStore& store, std::string home,
                                     std::optional<ProtectionList> protection, FileExists fileExists,
                                     const PlatformPathRules& rules, std::optional<NeverReclaimedPaths> gate)
    : store_(store),
      home_(std::move(home)),
      fileExists_(std::move(fileExists)),
      protection_(std::move(protection)),
      rules_(rules),
      neverReclaimed_(gate ? std::move(*gate) : NeverReclaimedPaths::forStore(store, home_, rules)),
      modelStores_(ModelStoreRoots::forHome(home_)) {}

// Static, so a gate given to the constructor plays no part in this answer; plan() asks the gate.
std::optional<std::string> SingleItemPlanner::protectedReason(std::string_view path, std::string_view home,
                                                              const PlatformPathRules& rules) {
    return NeverReclaimedPlaces::reason(path, home, rules);
}

bool SingleItemPlanner::defaultFileExists(const std::string& path) {
    // The overload with an error code returns false when the path can't be examined, where the
    // other one would throw.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

const std::vector<std::string>& SingleItemPlanner::appSettingsFolders() {
    // Entries have no leading slash, because isAppSettingsFolder() puts home and a slash before
    // them. The list is built once, so the returned reference stays valid.
    static const std::vector<std::string> folders{".claude",
                                                  ".codex",
                                                  ".cursor",
                                                  ".gemini",
                                                  ".kiro",
                                                  ".ollama",
                                                  ".lmstudio",
                                                  ".cache/huggingface",
                                                  "Library/Application Support/Cursor",
                                                  "Library/Application Support/Code",
                                                  "Library/Application Support/Claude"};
    return folders;
}

bool SingleItemPlanner::isAppSettingsFolder(std::string_view path, std::string_view home) {
    // Both sides are turned into protection keys, so they are compared in the same form. Only the
    // folder itself matches; a path below it goes on to the other routes.
    const std::string key = ProtectionList::key(path);
    return std::any_of(appSettingsFolders().begin(), appSettingsFolders().end(),
                       [&](const std::string& folder) {
                           return ProtectionList::key(std::string(home) + "/" + folder) == key;
                       });
}

// Collects candidates by the way each row groups its files and keeps the one whose own path is
// longest. The returned pointer refers into `rows`, so it is valid only as long as that vector is
// unchanged.
const DevCacheRecord* SingleItemPlanner::enclosingRow(std::string_view path,
                                                      const std::vector<DevCacheRecord>& rows) {
    const DevCacheRecord* best = nullptr;
    for (const auto& row : rows) {
        const bool agentModel = row.isAgentModelRow();
        const auto grouping = row.grouping();
        bool candidate = false;
        switch (grouping.kind) {
            // Members may lie outside the row's own path, so each member is compared for itself.
            // For an agent model row only an exact match counts, not a path below a member.
            case DevCacheRecord::Grouping::Kind::members:
                candidate = path == row.path;
                for (const auto& member : grouping.members) {
                    if (candidate) break;
                    candidate = path == member.path || (!agentModel && liesInside(path, member.path));
                }
                break;
            case DevCacheRecord::Grouping::Kind::whole:
                candidate = path == row.path || (!agentModel && liesInside(path, row.path));
                break;
            // Without a readable grouping it is unknown what the row covers, so it is no
            // candidate.
            case DevCacheRecord::Grouping::Kind::unreadable:
                break;
        }
        // With rows "/h/c" and "/h/c/npm", the path "/h/c/npm/x" lies in both and the second wins,
        // 8 characters against 4. The strict comparison keeps the earlier row on a tie. Row paths
        // are measured, even when a member matched.
        if (candidate && (!best || row.path.size() > best->path.size())) best = &row;
    }
    return best;
}

// Runs from the cheapest refusal to the finished plan: Trash, the protection verdict on the picked
// path, the routing, the gate, then protection again on the items. The last two steps work on
// items because a route can plan other paths than the picked one.
SingleItemPlanResult SingleItemPlanner::plan(const std::optional<std::string>& scanId,
                                             std::string_view givenPath,
                                             std::optional<std::int64_t> allocSize,
                                             const std::vector<DevCacheRecord>& devCaches,
                                             const std::vector<UnusedItem>& unusedItems) const {
    const std::string path = withoutOneTrailingSlash(givenPath);
    if (rules_.isAtOrInTrash(path)) return Result::refused(SingleItemRefusal::inTrash());

    // Taken once per call and used for both the verdict and the filtering below, so the two can't
    // disagree if the stored list changes in between.
    const ProtectionList list = protection_ ? *protection_ : ProtectionStore(store_).loadForPlanning();
    // Only these two verdicts end the planning here. A path that merely holds something protected
    // goes on and is settled per item after the routing.
    const ProtectionVerdict verdict = list.verdict(path);
    if (verdict.kind() == ProtectionVerdict::Kind::inside)
        return Result::refused(SingleItemRefusal::userProtected(verdict.protectedPath().value_or(path)));
    if (verdict.kind() == ProtectionVerdict::Kind::listUnreadable)
        return Result::refused(SingleItemRefusal::protectionUnreadable());

    Result routed = route(scanId, path, allocSize, devCaches, unusedItems);
    // A refusal has no plan, so it is passed on unchanged and the dereferences below are valid.
    if (!routed.plan()) return routed;
    const ReclaimPlan allowed = neverReclaimed_.apply(*routed.plan());
    // Refuses only when the gate left nothing over. If some items remain, the plan goes on with
    // those. The sentence comes from the first item left out, with the path itself as a fallback.
    if (allowed.items.empty() && !allowed.neverReclaimed.empty()) {
        const auto reason = neverReclaimed_.reason(allowed.neverReclaimed.front().path);
        return Result::refused(SingleItemRefusal::protectedPlace(reason.value_or(path)));
    }
    // The items may be members of a row or hold a protected folder, which the verdict on the
    // picked path alone doesn't settle.
    ReclaimPlan kept = allowed.applyingProtection(list);
    if (!kept.items.empty() || kept.protectedItems.empty())
        return Result::planned(std::move(kept), *routed.route());
    // Here no item is left and at least one was held back, so front() is valid. An item held back
    // without a protected path is answered as an unreadable list.
    const auto& first = kept.protectedItems.front();
    if (first.protectedPath) return Result::refused(SingleItemRefusal::holdsProtected(*first.protectedPath));
    return Result::refused(SingleItemRefusal::protectionUnreadable());
}

std::optional<ReclaimPlanItem> SingleItemPlanner::pathItem(const std::string& scanId,
                                                           const std::string& path) const {
    try {
        // Built with an empty protection list on purpose: plan() applies the real list later. An
        // item dropped here would come back as nothing, and route() would call the path unreadable
        // instead of naming what is protected.
        ReclaimPlanBuilder builder(store_, ProtectionList::empty());
        builder.setNeverReclaimed(neverReclaimed_);
        builder.setModelStores(modelStores_);
        auto plan = builder.build(scanId, {ReclaimSelector::path(ReclaimPlanItem::fileURL(path))});
        if (plan.items.empty()) return std::nullopt;
        return plan.items.front();
    } catch (const std::exception&) {
        // A failed build looks the same as an empty one; route() turns both into the unreadable
        // refusal.
        return std::nullopt;
    }
}

// Goes from the most specific knowledge to the least: a stored row of exactly this path, an unused
// item, the built-in places, a row around the path, and last a plain Trash move. The first that
// applies decides the tier, the source and the clean command.
SingleItemPlanResult SingleItemPlanner::route(const std::optional<std::string>& scanId,
                                              const std::string& path, std::optional<std::int64_t> allocSize,
                                              const std::vector<DevCacheRecord>& devCaches,
                                              const std::vector<UnusedItem>& unusedItems) const {
    // Has to be the first test, since everything below dereferences `scanId`.
    if (!scanId) return Result::refused(SingleItemRefusal::noScan());
    if (isAppSettingsFolder(path, home_)) return Result::refused(SingleItemRefusal::appSettingsFolder());

    // A row of exactly this path: of the given scan first, else of any scan.
    const DevCacheRecord* exact = nullptr;
    // If the path has rows from scans 1 and 2 and scan 2 is given, this loop picks the row of scan
    // 2 wherever it stands; the search after it takes the first row of the path.
    for (const auto& row : devCaches) {
        if (row.path == path && row.scanId == *scanId) {
            exact = &row;
            break;
        }
    }
    if (!exact) {
        auto it = std::find_if(devCaches.begin(), devCaches.end(),
                               [&](const auto& row) { return row.path == path; });
        if (it != devCaches.end()) exact = &*it;
    }
    if (exact) {
        // Asked before the items are made, so a row whose removal tool can't be found is refused
        // with that reason instead of getting a plan. A locator set by the caller replaces the
        // system one.
        if (auto refusal = ModelRemoval::refusal(*exact, locator_ ? *locator_ : ToolLocator::system()))
            return Result::refused(SingleItemRefusal::toolNotFound(std::move(*refusal)));
        // One row can give several items, for example one per member; none at all means the row
        // can't be used.
        auto items = ReclaimPlanBuilder::items(*exact);
        if (items.empty()) return Result::refused(SingleItemRefusal::unreadable());
        return Result::planned(newPlan(store_, *scanId, std::move(items)),
                               SingleItemRoute::devCacheRow(exact->detectorName));
    }

    auto unused =
        std::find_if(unusedItems.begin(), unusedItems.end(), [&](const auto& i) { return i.path == path; });
    if (unused != unusedItems.end()) {
        if (unused->isBlocked()) {
            // The first signal with a blocker verdict supplies the sentence for the user.
            for (const auto& signal : unused->signals) {
                if (signal.verdict == UnusedVerdict::blocker)
                    return Result::refused(SingleItemRefusal::blocked(signal.detail));
            }
        }
        return Result::planned(newPlan(store_, *scanId, {unused->planItem()}),
                               SingleItemRoute::unused(std::string(rawValue(unused->kind))));
    }

    // Comes before the existence test, so a built-in place gets its own reason even when it is
    // missing. Exact rows and unused items don't reach this line; plan() puts their items through
    // the gate.
    if (auto reason = neverReclaimed_.reason(path))
        return Result::refused(SingleItemRefusal::protectedPlace(*reason));
    if (!fileExists_(path)) return Result::refused(SingleItemRefusal::missing());

    // A file of a local model store goes only with its model, whether or not
    // the scan stored a row for it (its tool may be missing).
    const auto store = ModelStoreRoots::storing(path, modelStores_);
    if (const DevCacheRecord* row = enclosingRow(path, devCaches)) {
        if (row->isAgentModelRow()) {
            const auto members = row->members();
            const bool isMember =
                std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.path == path; });
            if (!isMember) return Result::refused(SingleItemRefusal::insideAgentModelRow(row->detectorName));
            std::vector<ReclaimPlanItem> items;
            // Keeps only the item of the picked file: for a row with members A and B, picking A
            // plans A alone.
            for (auto& item : ReclaimPlanBuilder::items(*row)) {
                if (item.filePath() == path) items.push_back(std::move(item));
            }
            if (items.empty()) return Result::refused(SingleItemRefusal::unreadable());
            return Result::planned(newPlan(store_, *scanId, std::move(items)),
                                   SingleItemRoute::devCacheMember(row->detectorName));
        }
        // A general cache row may cover a folder that also holds a model store. Without this test,
        // a model's file would be moved alone as ordinary cache content.
        if (store)
            return Result::refused(
                SingleItemRefusal::insideAgentModelRow(std::string(ModelTools::detectorName(*store))));
        auto item = pathItem(*scanId, path);
        if (!item) return Result::refused(SingleItemRefusal::unreadable());
        // The item comes from a plain path plan and takes over the row's tier and source. The
        // command stays a Trash move of this path, because the row's own command may act on more
        // than the picked part.
        item->safety = tierOfRow(*row);
        item->cleanCommand = CleanCommand::removeDirectory();
        item->source = ReclaimSource::devCache(row->detectorName);
        adjustSize(*item, allocSize);
        return Result::planned(newPlan(store_, *scanId, {std::move(*item)}),
                               SingleItemRoute::insideDevCache(row->detectorName));
    }

    // enclosingRow() doesn't offer agent model rows for paths below them, so without this loop
    // such a path would reach the plain Trash move.
    for (const auto& row : devCaches) {
        if (row.isAgentModelRow() && (row.path == path || liesInside(path, row.path)))
            return Result::refused(SingleItemRefusal::insideAgentModelRow(row.detectorName));
    }
    // The same refusal for a store file that no row covers; the detector name then comes from the
    // store.
    if (store)
        return Result::refused(
            SingleItemRefusal::insideAgentModelRow(std::string(ModelTools::detectorName(*store))));
    auto item = pathItem(*scanId, path);
    if (!item) return Result::refused(SingleItemRefusal::unreadable());
    adjustSize(*item, allocSize);
    auto match = PathSignatures::match(path, home_, {}, rules_);
    // Only an exact signature match raises the tier, and only when its content can't be
    // regenerated. A match that isn't exact leaves the tier from the path plan.
    if (match && match->isExact && match->signature.regenerable == Regenerable::no)
        item->safety = ReclaimSafety::destructive;
    return Result::planned(newPlan(store_, *scanId, {std::move(*item)}), SingleItemRoute::trash());
}

}  // namespace velmora
