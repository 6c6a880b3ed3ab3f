#include "Trash/PermanentRemoval.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Model/ChangedItemError.hpp"
#include "Model/L10n.hpp"
#include "Model/NeverReclaimedError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/NoFollowPath.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/CheckedRename.hpp"
#include "Trash/RemovalStopped.hpp"
#include "Trash/RemovalWalk.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/StagingFolder.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

using Entry = RemovalWalk::Entry;
using Options = PermanentRemoval::Options;

std::string systemText(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void notRemoved(const std::string& what) {
    throw CleanCommandExecutorError::notRemoved("Not removed: " + what);
}

// The item to delete: its path as shown, its folder opened once and its name there.
struct Target {
    std::string shown;
    std::string parent;
    std::string name;
    FileDescriptor parentFd;
};

std::pair<std::string, std::string> split(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == 0) return {"/", trimmed.substr(1)};
    return {trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

[[noreturn]] void absent(const Target& target, const Options& options) {
    ScannedItemMatch::throwAbsent(
        !options.scanned || ScannedItemMatch::isTheScannedFolder(target.parentFd.get(), *options.scanned),
        target.shown);
}

// The item's folder, opened once. For the item the scan found the path is
// followed as it leads (the item is then checked where it really is); for
// any other, a folder of the path replaced by a link after the plan was made
// is refused, and nothing where it points is touched.
Target opened(const std::string& path, const Options& options) {
    Target target{options.shownPath.empty() ? path : options.shownPath, {}, {}, {}};
    if (!path.starts_with('/')) notRemoved(target.shown + " is not a full path.");
    std::tie(target.parent, target.name) = split(path);
    if (target.name.empty() || target.name == "." || target.name == "..")
        notRemoved(target.shown + " is not an item that can be deleted.");
    std::string failedAt = target.parent;
    target.parentFd = options.scanned
                          ? FileDescriptor(::open(target.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
                          : NoFollowPath::openFolder(target.parent, &failedAt);
    if (target.parentFd.valid()) return target;
    if (errno == ELOOP && !options.scanned) notRemoved(failedAt + " is a symbolic link");
    if (errno == ENAMETOOLONG)
        notRemoved(fmt::format("{}: {}", target.shown, TrashError::reasonFor(ENAMETOOLONG)));
    if (errno == ENOENT || errno == ENOTDIR) {
        ScannedItemMatch::throwAbsent(
            !options.scanned || ScannedItemMatch::isInTheScannedFolder(path, *options.scanned),
            target.shown);
    }
    notRemoved(fmt::format("{}: {}", target.parent, systemText(errno)));
}

// What is deleted is what lies in this very folder: it is judged where it
// really is, and checked against what the scan found.
void judgeAndMatch(const Target& target, const Options& options) {
    if (!options.judge && !options.scanned) return;
    const auto real = RealPath::ofItemIn(target.parentFd.get(), target.name);
    // Only a folder that is gone makes the item gone; one whose real path
    // cannot be read holds it still.
    if (const int error = errno; !real && error != ENOENT)
        notRemoved(fmt::format("{}: {}", target.shown, TrashError::reasonFor(error)));
    if (!real) throw TrashError::fileMissing(target.shown);
    if (options.judge) {
        if (auto sentence = options.judge(*real)) throw NeverReclaimedError(*sentence);
    }
    if (!options.scanned) return;
    if (!ScannedItemMatch::statusOf(target.parentFd.get(), target.name) && errno == ENOENT)
        absent(target, options);
    ScannedItemMatch::require(target.parentFd.get(), target.name, *real, *options.scanned);
}

Entry entryOf(const Target& target, const Options& options) {
    int error = 0;
    const auto item = Entry::at(target.parentFd.get(), target.name, error);
    if (item) return *item;
    if (error == ENOENT) absent(target, options);
    notRemoved(fmt::format("{}: {}", target.shown, systemText(error)));
}

// Entries changed after this moment were not there for the scan to show.
// Stored start times are rounded to the millisecond: one more keeps an
// entry written just before the scan began from counting.
std::optional<Date> changedAfter(const std::optional<ScannedItem>& scanned) {
    if (!scanned || !scanned->scanBegan) return std::nullopt;
    return *scanned->scanBegan + std::chrono::milliseconds(1);
}

RemovalWalk::Settings settingsOf(const Options& options) {
    return {options.makeOwnedFoldersWritable, options.stop, options.deleted, changedAfter(options.scanned)};
}

// A look first, so that an item with a mount or a locked entry inside, or
// with entries the user could not review, loses nothing.
void refuseWhole(const Target& target, const Entry& item, const Options& options) {
    if (item.locked) notRemoved(target.shown + " is locked (immutable or append-only)");
    if (!item.isDirectory) {
        if (const auto after = changedAfter(options.scanned); after && item.changedAt > *after)
            throw ChangedItemError::entriesChanged(1);
        return;
    }
    if (item.mountRoot) notRemoved(target.shown + " is another file system");
    RemovalWalk look(item.device, false, settingsOf(options));
    look.contents(target.parentFd.get(), target.name, target.shown, item.inode);
    if (look.stopped()) throw RemovalStopped(target.shown, 0, 0);
    if (look.crossesFileSystem() || look.locked()) notRemoved(look.problem());
    if (look.changedEntries() > 0) throw ChangedItemError::entriesChanged(look.changedEntries());
}

// Deletes the item in the open folder by descriptors, a folder's contents
// first; `whole` tells whether the item itself went too.
RemovalWalk deleted(int folderFd, const std::string& name, const std::string& shown, const Entry& item,
                    const Options& options, bool& whole) {
    RemovalWalk removal(item.device, true, settingsOf(options));
    if (item.isDirectory) removal.contents(folderFd, name, shown, item.inode);
    whole = removal.removeRoot(folderFd, name, shown, item);
    return removal;
}

// The error of a deletion that ended part-way: what went and why it ended,
// the rest back at its place (or at `restAt`).
[[noreturn]] void partWay(const std::string& shown, RemovalWalk& removal, const std::string& restAt) {
    std::string problem = removal.problem();
    if (problem.empty() && removal.changedEntries() > 0) {
        problem = L10n::plural(removal.changedEntries(), "{} entry changed since the scan was left",
                               "{} entries changed since the scan were left",
                               L10n::grouped(removal.changedEntries()));
    }
    if (removal.stopped()) problem.clear();
    if (removal.deletedEntries() == 0 && !removal.stopped() && restAt.empty()) {
        if (!removal.problem().empty()) notRemoved(removal.problem());
        if (removal.changedEntries() > 0) throw ChangedItemError::entriesChanged(removal.changedEntries());
        notRemoved(shown);
    }
    throw RemovalStopped(shown, removal.deletedEntries(), removal.deletedBytes(), removal.takeRemovedPaths(),
                         problem, restAt);
}

std::int64_t deletedInPlace(const Target& target, const Entry& item, const Options& options) {
    bool whole = false;
    RemovalWalk removal = deleted(target.parentFd.get(), target.name, target.shown, item, options, whole);
    if (!whole) partWay(target.shown, removal, {});
    return removal.deletedBytes();
}

// The item moves into a private folder beside it, is checked there, and is
// deleted from there; what is left goes back where it was.
std::int64_t deletedStaged(const Target& target, const Entry& item, const Options& options) {
    const StagingFolder staging(target.parentFd.get(), item.device, target.shown);
    const std::string folder = split(target.shown).first;
    const std::string stagedShown = (folder == "/" ? "" : folder) + "/" + staging.name() + "/" + target.name;
    const auto moved = CheckedRename::move(*options.calls, target.parentFd.get(), target.name, staging.fd(),
                                           target.name, options.scanned, stagedShown);
    if (moved.error == ENOENT) absent(target, options);
    if (moved.error != 0) notRemoved(fmt::format("{}: {}", target.shown, systemText(moved.error)));
    // What the check judged there is what is deleted, not a second look.
    const Entry staged = Entry::of(*moved.status);
    bool whole = false;
    RemovalWalk removal = deleted(staging.fd(), target.name, target.shown, staged, options, whole);
    if (whole) return removal.deletedBytes();
    const bool back = options.calls->renameAt(staging.fd(), target.name.c_str(), target.parentFd.get(),
                                              target.name.c_str()) == 0;
    partWay(target.shown, removal, back ? std::string() : stagedShown);
}

}  // namespace

std::int64_t PermanentRemoval::remove(const std::string& path, const Options& options) {
    const Target target = opened(path, options);
    judgeAndMatch(target, options);
    const Entry item = entryOf(target, options);
    refuseWhole(target, item, options);
    return options.scanned ? deletedStaged(target, item, options) : deletedInPlace(target, item, options);
}

}  // namespace velmora
