// Why a reclaim run gave back clearly less free space than it removed: the
// gap, and the likely reasons in a fixed order (still in the Trash, other
// programs writing, local snapshots, purgeable space, blocks shared by the
// pnpm store), with the headline and one Markdown paragraph per reason.
// Pure logic over numbers and plan items; it reads nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimOutcome.hpp"
#include "Ledger/ShortfallRule.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct SpaceShortfall {
    struct Reason {
        enum class Kind { inTrash, localSnapshots, purgeable, otherWrites, sharedBlocks };
        Kind kind = Kind::otherWrites;
        std::int64_t bytes = 0;  // inTrash, purgeable
        int count = 0;           // localSnapshots

        static Reason inTrash(std::int64_t bytes) { return {Kind::inTrash, bytes, 0}; }
        static Reason localSnapshots(int count) { return {Kind::localSnapshots, 0, count}; }
        static Reason purgeable(std::int64_t bytes) { return {Kind::purgeable, bytes, 0}; }
        static Reason otherWrites() { return {Kind::otherWrites, 0, 0}; }
        static Reason sharedBlocks() { return {Kind::sharedBlocks, 0, 0}; }

        bool operator==(const Reason&) const = default;
    };

    static constexpr std::int64_t minimumBytes = ShortfallRule::minimumBytes;
    static constexpr double minimumFraction = ShortfallRule::minimumFraction;
    static constexpr std::int64_t purgeableFloor = 1'000'000'000;  // decimal 1 GB

    std::int64_t removedBytes = 0;
    std::int64_t gainBytes = 0;
    std::vector<Reason> reasons;

    // removedBytes minus gainBytes, 0 when not positive.
    std::int64_t missingBytes() const;
    // Every reason is inTrash (also when there is none).
    bool isOnlyTrash() const;

    static bool isShort(std::int64_t removed, std::int64_t gain) {
        return ShortfallRule::isShort(removed, gain);
    }
    static bool needsSystemCheck(std::int64_t removed, std::int64_t inTrash, std::int64_t gain) {
        return ShortfallRule::needsSystemCheck(removed, inTrash, gain);
    }

    // The explanation of a gap worth explaining, or none. `localSnapshots` is
    // absent when they were not counted (always on Linux).
    static std::optional<SpaceShortfall> evaluate(std::int64_t removedBytes, std::int64_t inTrashBytes,
                                                  std::int64_t gainBytes, std::optional<int> localSnapshots,
                                                  std::int64_t purgeableBytes, bool sharesBlocks);

    // What the run removed: the freed bytes of cleaned items, the planned size
    // of trashed and cleaned-but-unmeasured ones.
    static std::int64_t removedBytesOf(const ReclaimOutcome& outcome);
    // The planned sizes of the trashed items.
    static std::int64_t inTrashBytesOf(const ReclaimOutcome& outcome);
    // Some item lies in a pnpm package store ("/pnpm/store" or "/.pnpm-store"
    // in its path), whose files are hard-linked into projects.
    static bool sharesBlocks(const std::vector<ReclaimPlanItem>& items);

    // "2.00 GB less than removed".
    std::string headline() const;
    // One paragraph per reason, in order; a reason of a facility this
    // system lacks (local snapshots on Linux) has none, and paragraph() gives
    // it the empty text.
    std::vector<std::string> paragraphs(const PlatformWords& words = PlatformWords::system()) const;
    static std::string paragraph(const Reason& reason, const PlatformWords& words = PlatformWords::system());

    // The two help guides on the product's web site.
    static const std::string& snapshotsGuide();
    static const std::string& purgeableGuide();

    bool operator==(const SpaceShortfall&) const = default;
};

}  // namespace velmora
