/*
 * Judges one hidden-name file and turns the verdict into a one-item plan. inspect first drops
 * paths that do not qualify, by name, then storage facts, then owner; compared then sets the file
 * against the one at its plain name. planItem relies on that kind through putsBack: an original or
 * an orphan is restored, anything else is removed.
 */
#include "Duplicates/DuplicateLeftover.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "Action/ScannedItems.hpp"
#include "Clones/DuplicateHasher.hpp"
#include "Clones/DuplicateTempName.hpp"
#include "Platform/TextDecoding.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"

namespace velmora {

namespace {

// The cheap tests come first, so contents are read only when both are regular files of equal size.
// Equal contents alone do not settle the kind: exactly one of the two must share all its blocks,
// and that one is taken as the clone. If both or neither do, the answer is unknown.
DuplicateLeftover::Kind compared(const std::string& path, const FileCloneFacts& leftover,
                                 const std::optional<FileCloneFacts>& target, const std::string& realPath) {
    using Kind = DuplicateLeftover::Kind;
    if (!target) return Kind::orphan;
    if (!target->isRegularFile || target->logicalSize != leftover.logicalSize) return Kind::unknown;
    try {
        if (!DuplicateHasher::sameContents(path, realPath)) return Kind::unknown;
    } catch (const std::exception&) {
        // A failed comparison proves nothing about the contents, so it must not lead to a
        // put-back.
        return Kind::unknown;
    }
    if (target->sharesAllBlocks() && !leftover.sharesAllBlocks()) return Kind::original;
    if (leftover.sharesAllBlocks() && !target->sharesAllBlocks()) return Kind::strayClone;
    return Kind::unknown;
}

}  // namespace

std::string_view rawValue(DuplicateLeftover::Kind kind) {
    switch (kind) {
        case DuplicateLeftover::Kind::original:
            return "original";
        case DuplicateLeftover::Kind::orphan:
            return "orphan";
        case DuplicateLeftover::Kind::strayClone:
            return "strayClone";
        case DuplicateLeftover::Kind::unknown:
            break;
    }
    return "unknown";
}

std::optional<DuplicateLeftover> DuplicateLeftover::inspect(const std::string& path, const ReadFacts& readFacts) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto plain = DuplicateTempName::realName(std::string_view(path).substr(slash + 1));
    if (!plain) return std::nullopt;
    const ReadFacts read = readFacts ? readFacts : [](const std::string& p) {
        return APFSCloneDetector().factsAtPath(p);
    };
    const auto facts = read(path);
    if (!facts || !facts->isRegularFile || facts->linkCount != 1) return std::nullopt;
    struct stat st {};
    // lstat looks at the name itself, so a link is judged by its own owner and not its target's.
    if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return std::nullopt;

    DuplicateLeftover leftover;
    leftover.path = path;
    // For "/d/" plus a hidden name, the cut leaves "/d" and the slash is added again; directly
    // under the root the cut leaves an empty string, which still gives a path starting with "/".
    leftover.realPath = path.substr(0, slash) + "/" + *plain;
    leftover.kind = compared(path, *facts, read(leftover.realPath), leftover.realPath);
    // The private size is capped by the allocated size: 12288 private of 8192 allocated counts as
    // 8192. Without a private size the whole allocation counts.
    leftover.bytes = facts->privateSize ? std::min(*facts->privateSize, facts->allocSize) : facts->allocSize;
    return leftover;
}

std::string DuplicateLeftover::name() const {
    const auto slash = realPath.rfind('/');
    return slash == std::string::npos ? realPath : realPath.substr(slash + 1);
}

ReclaimPlanItem DuplicateLeftover::planItem() const {
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL(path);
    item.safety = ReclaimSafety::confirm;
    if (putsBack()) {
        // Putting the file back only moves it to its plain name, so no space is promised.
        item.sizeBytes = 0;
        item.cleanCommand = CleanCommand::duplicate(realPath, DuplicateMode::restore);
        item.source = ReclaimSource::path("Put back " + decodeUTF8Replacing(name()));
    } else {
        item.sizeBytes = bytes;
        item.cleanCommand = CleanCommand::removeDirectory();
        item.source = ReclaimSource::path("Unfinished swap of " + decodeUTF8Replacing(name()));
        // The leftover as it was found is what goes.
        std::vector<ReclaimPlanItem> found{std::move(item)};
        ScannedItems::attachObserved(found);
        // attachObserved works on a list, so the item passes through a list of one and is taken
        // back with what was attached.
        item = std::move(found.front());
    }
    return item;
}

}  // namespace velmora
