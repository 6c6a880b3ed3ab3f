/*
 * Walks the outcome's items once, turns each counted status into a ledger item and adds to the
 * entry's sums, then copies in whichever free-space readings exist. Plan items are known by URL in
 * the `paths` set and in the outcome's trashURLs, while the entry stores decoded paths, so lookups
 * must use item.path and stored values pathOfURL.
 */
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"

#include "Ledger/FileIDText.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/PercentDecoding.hpp"
#include "Model/UUIDText.hpp"

namespace velmora {

using Status = ReclaimItemOutcome::Status::Kind;
using How = ReclaimLedgerItem::How;

namespace {

bool isCloneSwap(const ReclaimPlanItem& item) {
    return item.cleanCommand.kind == CleanCommand::Kind::duplicate &&
           item.cleanCommand.mode == DuplicateMode::clone;
}

}  // namespace

std::string ReclaimLedgerEntryBuilder::pathOfURL(const std::string& url) {
    if (auto path = FileURLPath::of(url)) return *path;
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || !ReclaimPlanItem::isURLText(url)) return url;
    // The search starts behind the "://", whose own slashes would otherwise be taken for the start
    // of the path.
    const auto slash = url.find('/', scheme + 3);
    if (slash == std::string::npos) return "/";
    std::string rest = url.substr(slash);
    // Cut before decoding, so that an escaped mark stays in the name: "/a%3Fb?q" becomes "/a%3Fb"
    // and then "/a?b". Text that cannot be decoded is returned still escaped.
    if (const auto query = rest.find_first_of("?#"); query != std::string::npos) rest.erase(query);
    return percentDecoded(rest).value_or(rest);
}

ReclaimLedgerEntry ReclaimLedgerEntryBuilder::make(const std::string& planId, const ReclaimOutcome& outcome,
                                                   const std::optional<std::set<std::string>>& paths,
                                                   const std::optional<FreeSpaceMeasurement>& measurement,
                                                   Date recordedAt, const FileID& fileID) {
    const FileID identity = fileID ? fileID : FileID(fileIDText);
    ReclaimLedgerEntry entry;
    entry.planId = upperCaseUUIDText(planId);
    entry.recordedAt = recordedAt;
    for (const auto& outcomeItem : outcome.items) {
        const ReclaimPlanItem& item = outcomeItem.item;
        if (paths && !paths->contains(item.path)) continue;
        const std::int64_t size = item.sizeBytes;
        const std::string path = pathOfURL(item.path);
        switch (outcomeItem.status.kind) {
            case Status::cleaned: {
                const std::int64_t freed = outcomeItem.status.freed;
                const std::int64_t remaining = size - freed;
                entry.plannedBytes += size;
                // The freed figure is added as reported, even above the planned size: 100 planned
                // and 130 freed adds 130 here with a remainder of 0, while 70 freed leaves 30.
                entry.cleanedBytes += freed;
                entry.items.push_back(
                    {path, size, remaining > 0 ? remaining : 0, How::cleaned, std::nullopt});
                break;
            }
            // Nothing goes into cleanedBytes here: the absent remainder makes
            // ReclaimLedgerEntry::removedBytes count the planned size instead.
            case Status::cleanedUnmeasured:
                entry.plannedBytes += size;
                entry.items.push_back({path, size, std::nullopt, How::cleaned, std::nullopt});
                break;
            case Status::trashed: {
                entry.plannedBytes += size;
                entry.trashedBytes += size;
                std::optional<std::string> id;
                if (const auto trashed = outcome.trashURLs.find(item.path);
                    trashed != outcome.trashURLs.end()) {
                    id = identity(pathOfURL(trashed->second));
                }
                // A clone swap trashes the old copy but leaves a clone in its
                // place, whose shared blocks nobody measured.
                const std::optional<std::int64_t> remaining =
                    isCloneSwap(item) ? std::nullopt : std::optional<std::int64_t>(0);
                entry.items.push_back({path, size, remaining, How::trashed, std::move(id)});
                break;
            }
            // Already back out of the Trash when the entry is made: it counts as planned but not
            // in trashedBytes, and its place in restoredPaths keeps it out of inTrashBytes.
            case Status::restored:
                entry.plannedBytes += size;
                entry.items.push_back({path, size, 0, How::trashed, std::nullopt});
                entry.restoredPaths.push_back(path);
                break;
            // These leave no item and do not count as planned either, so plannedBytes can be less
            // than the whole plan.
            case Status::failed:
            case Status::protected_:
            case Status::alreadyGone:
                break;
        }
    }
    if (measurement) {
        entry.freeBefore = measurement->before.availableBytes;
        if (measurement->after) entry.freeAfter = measurement->after->availableBytes;
        if (measurement->settled) entry.freeSettled = measurement->settled->availableBytes;
    }
    return entry;
}

}  // namespace velmora
