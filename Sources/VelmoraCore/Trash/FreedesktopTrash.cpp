#include "Trash/FreedesktopTrash.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "Model/NeverReclaimedError.hpp"
#include "Model/PercentEncoding.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/MountInfo.hpp"
#include "Platform/MountPoint.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/CheckedRename.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/TrashError.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/TrashUnusableError.hpp"

namespace velmora {

namespace {

// Opens `name` below `parent` as a folder that is no link, creating it 0700 first.
FileDescriptor openOrCreateFolder(int parent, const char* name) {
    if (mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return FileDescriptor();
    return FileDescriptor(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::shared_ptr<const TrashFolder> openTrash(FileDescriptor top, std::string path, std::string relativeTo) {
    if (!top.valid()) return nullptr;
    auto folder = std::make_shared<TrashFolder>(
        TrashFolder{std::move(path), openOrCreateFolder(top.get(), "files"),
                    openOrCreateFolder(top.get(), "info"), std::move(relativeTo)});
    if (!folder->files.valid() || !folder->info.valid()) return nullptr;
    return folder;
}

std::shared_ptr<const TrashFolder> homeTrash(const std::string& path) {
    // The home trash is the user's own: created on first use, followed if a link.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    mkdir(path.c_str(), 0700);
    return openTrash(FileDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), path, "");
}

// The first of the volume's trashes for `uid` that can be opened or made
// (TrashLocation::volumeTrashNames); nothing when none can be used.
std::shared_ptr<const TrashFolder> volumeTrash(const std::string& topdir, uid_t uid) {
    FileDescriptor top(open(topdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.valid()) return nullptr;
    const std::string base = topdir == "/" ? "" : topdir;
    for (const auto& name : TrashLocation::volumeTrashNames(top.get(), uid)) {
        auto own = TrashLocation::openVolumeTrash(top.get(), name, uid, true);
        if (auto folder = openTrash(std::move(own), base + "/" + name, topdir)) return folder;
    }
    return nullptr;
}

dev_t deviceOf(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? info.st_dev : static_cast<dev_t>(-1);
}

// How many names an item may try in a trash.
constexpr int maximumAttempts = 10000;

// The n-th candidate name for an item: name, then "stem.2.ext", "stem.3.ext" ...
// The info file's name adds ".trashinfo", which must still fit in a name of
// 255 bytes: a longer stem loses whole characters from its end.
std::string candidateName(const std::string& name, int attempt) {
    constexpr size_t maximumName = 255 - std::char_traits<char>::length(".trashinfo");
    const auto dot = name.rfind('.');
    const bool split = dot != std::string::npos && dot != 0;
    std::string stem = split ? name.substr(0, dot) : name;
    const std::string extension = split ? name.substr(dot) : "";
    const std::string number = attempt == 1 ? "" : fmt::format(".{}", attempt);
    while (!stem.empty() && stem.size() + number.size() + extension.size() > maximumName) {
        while (stem.size() > 1 && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80) stem.pop_back();
        stem.pop_back();
    }
    return stem + number + extension;
}

// Whether `name` is taken in the open folder: anything there, a link too.
bool taken(int folder, const std::string& name) {
    struct stat entry {};
    return fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

bool writeAll(FileSystemCalls& calls, int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = calls.write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string FreedesktopTrash::homeTrashPath() {
    return TrashLocation::homeTrash(HomeFolder::path());
}

FreedesktopTrash FreedesktopTrash::system(decltype(Services::judge) judge) {
    return FreedesktopTrash(
        Services{homeTrashPath(), getuid(), [] { return std::chrono::system_clock::now(); },
                 [](const std::string& path) { return mountPointContaining(path); }, std::move(judge)});
}

std::string FreedesktopTrash::percentEncode(const std::string& path) {
    static const std::string kept = std::string(PercentEncoding::unreserved) + "/";
    return percentEncoded(path, kept);
}

std::string FreedesktopTrash::deletionDate(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::string FreedesktopTrash::trash(const std::string& path) const {
    OpenTrashes trashes;
    PreparedTrashMove prepared = prepare(path, trashes);
    writeInfo(prepared);
    auto& calls = *services_.calls;
    if (calls.dataSync(prepared.info.get()) != 0 || calls.sync(prepared.trash->info.get()) != 0) {
        const int error = errno;
        withdraw(prepared);
        throw TrashError::cannotMove(path, error);
    }
    std::string place = move(prepared);
    if (auto refused = moveBackHoldingMounts({&prepared}).front()) throw NeverReclaimedError(*refused);
    // The rename is made durable as a batch's are; a failed sync does not
    // undo a move that happened.
    calls.fileSystemSync(prepared.trash->files.get());
    return place;
}

PreparedTrashMove FreedesktopTrash::prepare(const std::string& path, OpenTrashes& trashes,
                                            const std::optional<ScannedItem>& scanned) const {
    PreparedTrashMove prepared = opened(path);
    judge(prepared.original);
    if (scanned)
        ScannedItemMatch::require(prepared.folder->get(), prepared.name, prepared.original, *scanned);
    prepared.scanned = scanned;
    struct stat item {};
    if (fstatat(prepared.folder->get(), prepared.name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0)
        throw TrashError::cannotMove(path, errno);
    prepared.trash = trashFor(path, prepared.original, item.st_dev, trashes);
    prepared.infoText = infoText(prepared);
    // The first name free in files/ and info/: its info file is written
    // later (writeInfo), once the caller has recorded where the item goes.
    for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
        const std::string candidate = candidateName(prepared.name, attempt);
        if (taken(prepared.trash->files.get(), candidate) ||
            taken(prepared.trash->info.get(), candidate + ".trashinfo"))
            continue;
        prepared.candidate = candidate;
        return prepared;
    }
    throw TrashError::cannotMove(path);
}

PreparedTrashMove FreedesktopTrash::opened(const std::string& path) const {
    if (path.empty() || path[0] != '/') throw TrashError::cannotMove(path);
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    PreparedTrashMove prepared;
    prepared.path = path;
    prepared.name = trimmed.substr(slash + 1);
    if (prepared.name.empty() || prepared.name == "." || prepared.name == "..")
        throw TrashError::cannotMove(path);
    // Work from the item's folder opened once: its real path is read from
    // the descriptor, judged, and the move is made relative to it, so a
    // folder link swapped in meanwhile cannot redirect the move.
    const std::string parent = slash == 0 ? "/" : trimmed.substr(0, slash);
    prepared.folder =
        std::make_shared<FileDescriptor>(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!prepared.folder->valid()) throw TrashError::cannotMove(path, errno);
    auto real = RealPath::ofItemIn(prepared.folder->get(), prepared.name);
    // The folder went away after it was opened, or its real path is too long to be read.
    if (!real) throw TrashError::cannotMove(path, errno);
    prepared.original = std::move(*real);
    return prepared;
}

std::string FreedesktopTrash::infoText(const PreparedTrashMove& prepared) const {
    const TrashFolder& target = *prepared.trash;
    std::string recorded = prepared.original;
    if (!target.relativeTo.empty() && target.relativeTo != "/") {
        recorded = prepared.original.substr(target.relativeTo.size() + 1);
    } else if (target.relativeTo == "/") {
        recorded = prepared.original.substr(1);
    }
    return "[Trash Info]\nPath=" + percentEncode(recorded) +
           "\nDeletionDate=" + deletionDate(services_.now()) + "\n";
}

void FreedesktopTrash::writeInfo(PreparedTrashMove& prepared) const {
    if (prepared.written) return;
    if (const int error = writeInfoAt(prepared, prepared.candidate); error != 0) {
        prepared.candidate.clear();
        throw TrashError::cannotMove(prepared.path, error);
    }
}

void FreedesktopTrash::judge(const std::string& realPath) const {
    if (!services_.judge) return;
    if (auto sentence = services_.judge(realPath)) throw NeverReclaimedError(*sentence);
}

std::shared_ptr<const TrashFolder> FreedesktopTrash::trashFor(const std::string& path,
                                                              const std::string& original, dev_t device,
                                                              OpenTrashes& trashes) const {
    auto refuseWith = [&](int error) { return TrashError::cannotMove(path, error); };
    auto opened = [&](const std::string& key, auto open) {
        auto found = trashes.find(key);
        if (found != trashes.end()) return found->second;
        auto folder = open();
        if (folder) trashes.emplace(key, folder);
        return folder;
    };
    auto itemMount = services_.mountPointOf(original);
    std::shared_ptr<const TrashFolder> target =
        opened(services_.homeTrash, [&] { return homeTrash(services_.homeTrash); });
    // An item of the home trash's volume goes there or nowhere: never to a
    // trash of the volume's top folder, which the desktop's Trash never shows.
    if (!target) {
        const int error = errno;
        if (TrashLocation::homeTrashDevice(services_.homeTrash) == device) {
            throw TrashUnusableError(
                TrashLocation::homeTrashProblem(services_.homeTrash, error != 0 ? error : ENOENT)
                    .value_or(""));
        }
    }
    if (!target || !itemMount || deviceOf(target->files.get()) != device ||
        services_.mountPointOf(target->path + "/files") != itemMount) {
        if (!itemMount) throw TrashError::cannotMove(path);
        errno = 0;
        target = opened("\n" + *itemMount, [&] { return volumeTrash(*itemMount, services_.uid); });
        // The volume's trash could not be made: say why (a read-only volume).
        if (!target && errno != 0 && errno != EEXIST && errno != ELOOP && errno != ENOTDIR)
            throw refuseWith(errno);
    }
    // Never a copy: the trash must be on the item's own device.
    if (!target || deviceOf(target->files.get()) != device) throw refuseWith(EXDEV);
    // Trashing what already lies in a trash would lose its way back.
    if (original == target->path || original.starts_with(target->path + "/")) {
        throw TrashError::cannotMove(path, "Is inside the Trash");
    }
    return target;
}

int FreedesktopTrash::writeInfoAt(PreparedTrashMove& prepared, const std::string& candidate) const {
    auto& calls = *services_.calls;
    const TrashFolder& target = *prepared.trash;
    // A name some other program left in files/ without its info file is not ours to take.
    if (taken(target.files.get(), candidate)) return EEXIST;
    const std::string infoName = candidate + ".trashinfo";
    FileDescriptor info(calls.openAt(target.info.get(), infoName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!info.valid()) return errno;
    if (!writeAll(calls, info.get(), prepared.infoText)) {
        const int error = errno;
        calls.unlinkAt(target.info.get(), infoName.c_str());
        return error;
    }
    prepared.candidate = candidate;
    prepared.written = true;
    prepared.info = std::move(info);
    return 0;
}

void FreedesktopTrash::recheck(const PreparedTrashMove& prepared) const {
    // Judged where the item is now: its folder may have moved since staging.
    const auto real = RealPath::ofItemIn(prepared.folder->get(), prepared.name);
    if (!real && errno == ENOENT) throw TrashError::fileMissing(prepared.path);
    if (!real) throw TrashError::cannotMove(prepared.path, errno);
    judge(*real);
    if (prepared.scanned) {
        ScannedItemMatch::require(prepared.folder->get(), prepared.name, *real, *prepared.scanned);
    } else if (*real != prepared.original) {
        // Its info file names the place it was staged at.
        throw TrashError::cannotMove(prepared.path);
    }
}

std::vector<std::string> FreedesktopTrash::mountPoints() const {
    if (services_.mountPoints) return services_.mountPoints();
    // Read afresh, never from a table kept since the last mount event: the
    // renames just made moved mount points without one.
    std::ifstream file("/proc/self/mountinfo");
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<std::string> points;
    for (auto& entry : MountInfo::parse(text.str())) points.push_back(std::move(entry.mountPoint));
    return points;
}

std::string FreedesktopTrash::move(PreparedTrashMove& prepared) const {
    // Between staging and now a drive may have been mounted inside, or
    // another file put in its place: it is judged again right before it goes.
    try {
        recheck(prepared);
    } catch (...) {
        withdraw(prepared);
        throw;
    }
    // Nothing moves before its info file is written.
    if (!prepared.written) throw TrashError::cannotMove(prepared.path);
    const TrashFolder& trash = *prepared.trash;
    CheckedRename::Moved moved;
    try {
        moved =
            CheckedRename::move(*services_.calls, prepared.folder->get(), prepared.name, trash.files.get(),
                                prepared.candidate, prepared.scanned, prepared.place());
    } catch (...) {
        // What went back loses its info file; what the Trash keeps has it still.
        if (!taken(trash.files.get(), prepared.candidate)) withdraw(prepared);
        throw;
    }
    if (moved.error == 0) {
        prepared.info = FileDescriptor();
        return prepared.place();
    }
    // The reserved info file must not outlive a move that did not happen.
    // A name taken since it was reserved is not traded for another: the
    // record names this one.
    withdraw(prepared);
    if (moved.error == ENOENT) throw TrashError::fileMissing(prepared.path);
    throw TrashError::cannotMove(prepared.path, moved.error);
}

std::vector<std::optional<std::string>> FreedesktopTrash::moveBackHoldingMounts(
    std::vector<PreparedTrashMove*> moved) const {
    std::vector<std::optional<std::string>> refused(moved.size());
    if (moved.empty()) return refused;
    const std::vector<std::string> points = mountPoints();
    auto& calls = *services_.calls;
    std::map<const TrashFolder*, std::string> filesPaths;
    for (std::size_t i = 0; i < moved.size(); ++i) {
        PreparedTrashMove& item = *moved[i];
        auto [known, added] = filesPaths.try_emplace(item.trash.get());
        // The mount table names real paths.
        if (added)
            known->second = RealPath::ofFolder(item.trash->files.get()).value_or(item.trash->path + "/files");
        const std::string place = known->second + "/" + item.candidate;
        const bool holdsMount = std::any_of(points.begin(), points.end(), [&](const std::string& point) {
            return point.size() > place.size() && point.starts_with(place) && point[place.size()] == '/';
        });
        if (!holdsMount) continue;
        // Back where it was, the drive with it; should that fail, it stays
        // in the Trash as moved and recorded, so it can still be put back.
        if (calls.renameAt(item.trash->files.get(), item.candidate.c_str(), item.folder->get(),
                           item.name.c_str()) != 0) {
            continue;
        }
        calls.unlinkAt(item.trash->info.get(), item.infoName().c_str());
        item.written = false;
        item.candidate.clear();
        refused[i] = !services_.holdsMountSentence.empty()
                         ? services_.holdsMountSentence
                         : std::string(TrashError::cannotMove(item.path, "Holds a mounted drive").what());
    }
    return refused;
}

void FreedesktopTrash::withdraw(PreparedTrashMove& prepared) const {
    if (prepared.candidate.empty()) return;
    // An info file not written yet is not there, or is another program's.
    if (prepared.written) services_.calls->unlinkAt(prepared.trash->info.get(), prepared.infoName().c_str());
    prepared.written = false;
    prepared.info = FileDescriptor();
    prepared.candidate.clear();
}

void FreedesktopTrash::withdraw(std::vector<PreparedTrashMove>& moves) const {
    std::set<const TrashFolder*> withdrawn;
    for (auto& prepared : moves) {
        if (prepared.written) withdrawn.insert(prepared.trash.get());
        withdraw(prepared);
    }
    for (const TrashFolder* trash : withdrawn) services_.calls->sync(trash->info.get());
}

namespace {

// One open folder of each file system among the folders, the first met.
std::vector<int> oneFolderPerFileSystem(const std::vector<int>& folders) {
    std::set<dev_t> devices;
    std::vector<int> chosen;
    for (int fd : folders)
        if (devices.insert(deviceOf(fd)).second) chosen.push_back(fd);
    return chosen;
}

[[noreturn]] void throwSyncError() {
    throw std::system_error(errno, std::generic_category(), "sync");
}

}  // namespace

void FreedesktopTrash::syncInfo(const std::vector<PreparedTrashMove>& moves) const {
    auto& calls = *services_.calls;
    std::vector<int> folders;
    std::set<const TrashFolder*> seen;
    for (const auto& prepared : moves)
        if (seen.insert(prepared.trash.get()).second) folders.push_back(prepared.trash->info.get());
    // The data of every info file, then the folders' entries that name them.
    for (int fd : oneFolderPerFileSystem(folders))
        if (calls.fileSystemSync(fd) != 0) throwSyncError();
    for (int fd : folders)
        if (calls.sync(fd) != 0) throwSyncError();
}

void FreedesktopTrash::syncMoves(const std::vector<PreparedTrashMove>& moved) const {
    auto& calls = *services_.calls;
    std::vector<int> folders;
    for (const auto& prepared : moved) folders.push_back(prepared.trash->files.get());
    for (int fd : oneFolderPerFileSystem(folders))
        if (calls.fileSystemSync(fd) != 0) throwSyncError();
}

}  // namespace velmora
