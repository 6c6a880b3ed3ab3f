#include "Ledger/SpaceShortfall.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "Model/ByteUnits.hpp"
#include "Model/ProductConfig.hpp"

namespace velmora {

using Kind = SpaceShortfall::Reason::Kind;
using Status = ReclaimItemOutcome::Status::Kind;

std::int64_t SpaceShortfall::missingBytes() const {
    const std::int64_t missing = removedBytes - gainBytes;
    return missing > 0 ? missing : 0;
}

bool SpaceShortfall::isOnlyTrash() const {
    return std::all_of(reasons.begin(), reasons.end(),
                       [](const Reason& r) { return r.kind == Kind::inTrash; });
}

std::optional<SpaceShortfall> SpaceShortfall::evaluate(std::int64_t removedBytes, std::int64_t inTrashBytes,
                                                       std::int64_t gainBytes,
                                                       std::optional<int> localSnapshots,
                                                       std::int64_t purgeableBytes, bool sharesBlocks) {
    if (removedBytes <= 0 || !isShort(removedBytes, gainBytes)) return std::nullopt;
    SpaceShortfall shortfall{removedBytes, gainBytes, {}};
    if (inTrashBytes > 0) shortfall.reasons.push_back(Reason::inTrash(inTrashBytes));
    if (needsSystemCheck(removedBytes, inTrashBytes, gainBytes)) {
        shortfall.reasons.push_back(Reason::otherWrites());
        if (localSnapshots && *localSnapshots > 0)
            shortfall.reasons.push_back(Reason::localSnapshots(*localSnapshots));
        if (purgeableBytes >= purgeableFloor) shortfall.reasons.push_back(Reason::purgeable(purgeableBytes));
        if (sharesBlocks) shortfall.reasons.push_back(Reason::sharedBlocks());
    }
    return shortfall;
}

std::int64_t SpaceShortfall::removedBytesOf(const ReclaimOutcome& outcome) {
    std::int64_t sum = 0;
    for (const auto& entry : outcome.items) {
        switch (entry.status.kind) {
            case Status::cleaned:
                sum += entry.status.freed;
                break;
            case Status::trashed:
            case Status::cleanedUnmeasured:
                sum += entry.item.sizeBytes;
                break;
            default:
                break;
        }
    }
    return sum;
}

std::int64_t SpaceShortfall::inTrashBytesOf(const ReclaimOutcome& outcome) {
    std::int64_t sum = 0;
    for (const auto& entry : outcome.items) {
        if (entry.status.kind == Status::trashed) sum += entry.item.sizeBytes;
    }
    return sum;
}

bool SpaceShortfall::sharesBlocks(const std::vector<ReclaimPlanItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const ReclaimPlanItem& item) {
        const std::string path = item.filePath().value_or(item.path);
        return path.find("/pnpm/store") != std::string::npos ||
               path.find("/.pnpm-store") != std::string::npos;
    });
}

std::string SpaceShortfall::headline() const {
    return ByteUnits::format(missingBytes(), " ") + " less than removed";
}

std::vector<std::string> SpaceShortfall::paragraphs(const PlatformWords& words) const {
    std::vector<std::string> texts;
    texts.reserve(reasons.size());
    for (const auto& reason : reasons) {
        std::string text = paragraph(reason, words);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

std::string SpaceShortfall::paragraph(const Reason& reason, const PlatformWords& words) {
    switch (reason.kind) {
        case Kind::inTrash:
            return "**In the Trash: " + ByteUnits::format(reason.bytes, " ") +
                   ".** It stays on this disk until the Trash is emptied.";
        case Kind::localSnapshots:
            // Only a Mac keeps local snapshots that hold deleted files' space.
            if (!words.namesTheMac()) return {};
            return words.adapt(
                fmt::format("**Time Machine snapshots: {}.** They may hold the space of deleted files until "
                            "macOS removes "
                            "them, usually within a day. [About snapshots]({})",
                            reason.count, snapshotsGuide()));
        case Kind::purgeable:
            return words.adapt(
                "**Purgeable space: " + ByteUnits::format(reason.bytes, " ") +
                ".** macOS already counts it as free, so removing purgeable files may not raise "
                "the number. [About purgeable space](" +
                purgeableGuide() + ")");
        case Kind::otherWrites:
            return "**Other apps writing.** A download, an update or a build during the run may have used "
                   "some of "
                   "the space.";
        case Kind::sharedBlocks:
            return "**Shared blocks.** The pnpm store hard links files into projects; their space may free "
                   "only "
                   "when the last link goes.";
    }
    return {};
}

const std::string& SpaceShortfall::snapshotsGuide() {
    static const std::string link = ProductConfig::siteURL() + "/guides/delete-time-machine-snapshots";
    return link;
}

const std::string& SpaceShortfall::purgeableGuide() {
    static const std::string link = ProductConfig::siteURL() + "/guides/purgeable-space-mac";
    return link;
}

}  // namespace velmora
