/*
 * Gathers plan items selector by selector, then corrects and filters them as one list. build()
 * sends what each selector yields to the collected items, to the refused ones with their reason,
 * or to the paths refused as written. After the loop it measures again what an unfinished run may
 * have changed, handles linked names and attaches what the scan found; then come the
 * never-reclaimed rules, and the protection list last. Stores and lists that several selectors may
 * need are read on first use and kept for that build.
 */
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ScannedItems.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "Action/FlatpakPlanItems.hpp"
#include "Action/LinkedNames.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/UnfinishedRuns.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanHardLinks.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/InsideRowSentence.hpp"
#include "ModelLibrary/ModelRemoval.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/RandomUUID.hpp"
#include "Platform/TextDecoding.hpp"
#include "Protection/ProtectionStore.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

namespace {

// A text that is neither of the two named ones reads as confirm, so an unknown value asks the user
// and never passes as auto.
ReclaimSafety rowSafety(const std::string& text) {
    if (text == "auto") return ReclaimSafety::auto_;
    if (text == "destructive") return ReclaimSafety::destructive;
    return ReclaimSafety::confirm;
}

// "/home/a/file" gives "file"; "/" and a name without a slash come back whole.
std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || (slash == 0 && path.size() == 1)) return path;
    return path.substr(slash + 1);
}

// A label is text to show and is stored as JSON with the item (the undo
// log): a name that is not UTF-8 is shown with U+FFFD for its bad bytes,
// while the item's path keeps them.
std::string labelOf(const std::string& path) {
    return decodeUTF8Replacing(lastComponent(path));
}

// The size of the entry itself (not of a folder's contents); 0 when unknown.
int64_t ownSize(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return static_cast<int64_t>(status.st_size);
}

// The allocated bytes at and below the path by a fresh walk, as a reclaim
// run measures what a tool left; 0 when the path is gone.
std::optional<int64_t> measuredOnDisk(IndexStore& store, const std::string& scanId, const std::string& path) {
    // lstat looks at a link itself, not at its target, so a dangling link still counts as present.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // Just these two errors prove the path absent. After another error, such as a denied
        // permission, the size is unknown, and the caller keeps the one it has.
        if (errno == ENOENT || errno == ENOTDIR) return 0;
        return std::nullopt;
    }
    const auto walked = ReclaimRunner::standardWalk(store)(scanId, ReclaimPlanItem::fileURL(path), {});
    if (!walked) return std::nullopt;
    int64_t bytes = 0;
    for (const auto& record : walked->records) bytes += record.allocSize;
    return bytes;
}

}  // namespace

// The store and the log are held by reference and must outlive the builder; the protection list
// and the clock are its own.
ReclaimPlanBuilder::ReclaimPlanBuilder(IndexStore& store, std::optional<ProtectionList> protection, Logger& log,
                                       Clock now)
    : store_(store), protection_(std::move(protection)), log_(log), now_(std::move(now)) {}

ProtectionList ReclaimPlanBuilder::protectionList() const {
    // A given list stays the same for every build.
    if (protection_) return *protection_;
    return ProtectionStore::forDatabase(store_.databasePath()).loadForPlanning();
}

std::vector<ReclaimPlanItem> ReclaimPlanBuilder::items(const DevCacheRecord& row, Logger& log) {
    const ReclaimSafety safety = rowSafety(row.safety);
    const auto source = ReclaimSource::devCache(row.detectorName);
    const auto grouping = row.grouping();
    std::vector<ReclaimPlanItem> result;
    switch (grouping.kind) {
        case DevCacheRecord::Grouping::Kind::members:
            for (const auto& member : grouping.members) {
                // Members are removed one by one as directories; the row's stored command is not
                // used for them, and each has its own size.
                result.push_back({ReclaimPlanItem::fileURL(member.path), member.sizeBytes, safety,
                                  CleanCommand::removeDirectory(), source});
            }
            return result;
        case DevCacheRecord::Grouping::Kind::unreadable:
            log.error(fmt::format("Skipping dev cache row {} {}: member list unreadable", row.detectorName, row.path));
            return result;
        case DevCacheRecord::Grouping::Kind::whole:
            break;
    }
    try {
        // The command is decoded before the item is added, so a failure leaves the result empty
        // rather than holding an item without a command.
        result.push_back({ReclaimPlanItem::planURL(row.path), row.sizeBytes, safety,
                          CleanCommand::fromJSONText(row.cleanCommandJSON), source});
    } catch (const std::exception&) {
        log.error(fmt::format("Skipping dev cache row {} {}: clean command unreadable", row.detectorName, row.path));
    }
    return result;
}

// Turns the application's scan records into destructive items. Records inside a Flatpak folder
// collapse into one item for that folder; the others become one item each. A refusal found on any
// folder withholds the whole application.
ReclaimPlanBuilder::AppItems ReclaimPlanBuilder::appBundleItems(const std::string& scanId,
                                                                const std::string& bundleId) const {
    const auto records = ScanRecordStore::records(store_, scanId, bundleId);
    // The name is for show only, so a failed rollup read is swallowed below, while a failed read
    // of the records above reaches the caller.
    std::string displayName = bundleId;
    try {
        for (const auto& rollup : AppRollupStore::appRollups(store_, scanId)) {
            if (rollup.bundleId == bundleId) {
                displayName = rollup.displayName;
                break;
            }
        }
    } catch (const std::exception&) {
        // Without rollups the bundle id stands in for the name.
    }
    const auto source = ReclaimSource::appBundle(bundleId, displayName);
    AppItems result;
    std::set<std::string> flatpakFolders;
    std::optional<std::string> refusal;
    for (const auto& record : records) {
        // A Flatpak application's folders go whole, each once.
        if (auto folder = FlatpakPlanItems::folder(record.path, bundleId, flatpak_)) {
            // Many records can lie in one folder: the first adds the folder's item, the later ones
            // add nothing.
            if (!flatpakFolders.insert(folder->path).second) continue;
            // Noted, not acted on yet: items already gathered and those still to come must be
            // withheld too, which the step after the loop does.
            if (folder->refusal) refusal = folder->refusal;
            // The item stands for the whole folder, so the folder's indexed size is asked first;
            // the record's own size is the fallback.
            const auto size =
                ScanRecordStore::indexedSize(store_, scanId, folder->path).value_or(record.allocSize);
            ReclaimPlanItem item{ReclaimPlanItem::fileURL(folder->path), size, ReclaimSafety::destructive,
                                 std::move(folder->command), source};
            // The application is uninstalled before its data goes.
            const auto at = folder->isApp ? result.items.begin() : result.items.end();
            // With a data folder first and the application second, the result is application,
            // data. Each application folder goes to the very front, so two of them end up in
            // reverse order.
            result.items.insert(at, std::move(item));
            continue;
        }
        result.items.push_back({ReclaimPlanItem::fileURL(record.path), record.allocSize,
                                ReclaimSafety::destructive, CleanCommand::removeDirectory(), source});
    }
    // An application this user cannot uninstall keeps all its files.
    if (refusal) {
        for (auto& item : result.items) result.refused.emplace_back(std::move(item), std::nullopt, *refusal);
        // The loop above moved the items out, so the emptied entries must not stay in the list.
        result.items.clear();
    }
    return result;
}

ReclaimPlanItem ReclaimPlanBuilder::pathItem(const std::string& scanId, const std::string& url) const {
    // Made for its filePath(), which turns a URL into a path; text that yields no path is used as
    // it is. Its size does not reach the result.
    const ReclaimPlanItem asGiven{url, 0, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}};
    const std::string path = ProtectionList::canonicalSelectorPath(asGiven.filePath().value_or(url));
    // Three sources in order: the indexed size, 0 for a further hard-linked name, then the entry's
    // own size. If the scan recorded a 4096-byte file under name A, a selector for A gives 4096
    // and one for its second name B gives 0.
    auto size = ScanRecordStore::indexedSize(store_, scanId, path);
    // A further name of a hard-linked file: the scan counted its bytes under
    // the name it recorded first, so they are not counted again here.
    if (!size && ScanHardLinks::isExtraName(store_, scanId, path)) size = 0;
    return {ReclaimPlanItem::fileURL(path), size ? *size : ownSize(path), ReclaimSafety::confirm,
            CleanCommand::removeDirectory(), ReclaimSource::path(labelOf(path))};
}

ReclaimPlan ReclaimPlanBuilder::build(const std::string& scanId, const std::vector<ReclaimSelector>& includes) const {
    // Settled once per build and used twice: on a path as it was written, and on the finished
    // plan.
    const NeverReclaimedPaths never =
        neverReclaimed_ ? *neverReclaimed_ : NeverReclaimedPaths::forStore(store_);
    std::vector<ReclaimPlanItem> collected;
    std::vector<ProtectedPlanItem> refused;
    // Paths refused as they were written, whatever their links lead to.
    std::vector<LeftOutPath> refusedAsWritten;
    // Empty until the first selector that needs them, so a plan without such selectors does not
    // read them.
    std::optional<std::vector<UnusedItem>> unused;
    std::optional<std::vector<ModelStoreRoot>> stores;
    // Each path's unused items in their stored order, so that a plan of many
    // unused paths reads the list once rather than once a path.
    std::unordered_map<std::string, std::vector<std::size_t>> unusedAt;
    for (const auto& selector : includes) {
        switch (selector.kind) {
            case ReclaimSelector::Kind::devCache:
            case ReclaimSelector::Kind::allDevCaches:
                // Both kinds walk the scan's rows; a devCache selector skips those of other
                // detectors.
                for (const auto& row : DevCacheStore::devCaches(store_, scanId)) {
                    if (selector.kind == ReclaimSelector::Kind::devCache && row.detectorName != selector.value) {
                        continue;
                    }
                    // Built before the refusal is asked, so that a refused row still shows its
                    // items in the review.
                    auto rowItems = items(row, log_);
                    // A model whose tool is missing is listed, never removed.
                    if (auto refusal =
                            ModelRemoval::refusal(row, locator_ ? *locator_ : ToolLocator::system())) {
                        for (auto& item : rowItems)
                            refused.emplace_back(std::move(item), std::nullopt, *refusal);
                        // Skips this row alone; the selector's other rows are still looked at.
                        continue;
                    }
                    collected.insert(collected.end(), rowItems.begin(), rowItems.end());
                }
                break;
            case ReclaimSelector::Kind::appBundle: {
                auto app = appBundleItems(scanId, selector.value);
                collected.insert(collected.end(), app.items.begin(), app.items.end());
                refused.insert(refused.end(), app.refused.begin(), app.refused.end());
                break;
            }
            case ReclaimSelector::Kind::path: {
                auto item = pathItem(scanId, selector.value);
                // pathItem has already made the path canonical, so the text as the user wrote it
                // is tested here; the canonical path meets the same rules in never.apply at the
                // end. A selector without a written path skips this test.
                if (auto sentence =
                        selector.writtenPath.empty() ? std::nullopt : never.refusal(selector.writtenPath)) {
                    refusedAsWritten.push_back({item.storedLocation(), std::move(*sentence)});
                    break;
                }
                // A file of a local model store goes only with its model.
                if (!stores)
                    stores = modelStores_ ? *modelStores_ : ModelStoreRoots::forHome(HomeFolder::path());
                if (const auto tool = ModelStoreRoots::storing(item.filePath().value_or(""), *stores)) {
                    // Built before the item is moved on the next line, with the name of the row
                    // that covers the store.
                    const std::string sentence = InsideRowSentence::of(DevCacheDetectorCatalog::displayName(ModelTools::detectorName(*tool)));
                    refused.emplace_back(std::move(item), std::nullopt, sentence);
                } else {
                    collected.push_back(std::move(item));
                }
                break;
            }
            case ReclaimSelector::Kind::unused:
                if (!unused) {
                    unused = UnusedStore::unusedItems(store_, scanId);
                    // Holds places in the unused list, not copies; the list is not changed after
                    // this, so the places stay valid.
                    for (std::size_t i = 0; i < unused->size(); ++i) unusedAt[(*unused)[i].path].push_back(i);
                }
                // A path without unused items adds nothing and raises no error.
                if (const auto found = unusedAt.find(selector.value); found != unusedAt.end()) {
                    for (const auto i : found->second) {
                        // A blocked item is passed over and does not appear among the refused
                        // ones.
                        if (!(*unused)[i].isBlocked()) collected.push_back((*unused)[i].planItem());
                    }
                }
                break;
        }
    }
    // Assigns sizes outright, so it stands before countOnce: run later, it would overwrite any
    // size set there.
    measureUnfinished(scanId, collected);
    LinkedNames::countOnce(store_, scanId, collected);
    // What the user reviews is what the scan found: the run acts on nothing else.
    ScannedItems::attachWhilePlanning(store_, scanId, collected);
    // collected is moved from here on, so a step that changes the items belongs above. The empty
    // list is alreadyGone, which a separate existence check fills.
    ReclaimPlan plan{randomUUIDText(), scanId, now_(), std::move(collected), {}, std::move(refused)};
    plan.neverReclaimed = std::move(refusedAsWritten);
    // Protection goes last, so it judges the items that the never-reclaimed rules left in the
    // plan.
    return never.apply(std::move(plan)).applyingProtection(protectionList());
}

void ReclaimPlanBuilder::measureUnfinished(const std::string& scanId,
                                           std::vector<ReclaimPlanItem>& items) const {
    const auto unfinished = UnfinishedRuns::ofScan(store_, scanId);
    // The usual scan has no unfinished run and ends here, without a walk of the disk.
    if (unfinished.empty()) return;
    for (auto& item : items) {
        if (!unfinished.touch(item)) continue;
        // Relies on touch() being true only for items with a file path; pseudo URLs must not get
        // this far.
        const std::string path = *item.filePath();
        const auto size = measure_ ? measure_(scanId, path) : measuredOnDisk(store_, scanId, path);
        // An item scanned at 900 bytes with 300 left on disk becomes 300, and one that is gone
        // becomes 0. When the measure cannot tell, the scan's 900 stays.
        if (size) item.sizeBytes = *size;
    }
}

// An empty list of paths still gives a plan with its own id and no items.
ReclaimPlan ReclaimPlanBuilder::buildUnused(const std::string& scanId, const std::vector<std::string>& paths) const {
    std::vector<ReclaimSelector> selectors;
    for (const auto& path : paths) selectors.push_back(ReclaimSelector::unused(path));
    return build(scanId, selectors);
}

}  // namespace velmora
