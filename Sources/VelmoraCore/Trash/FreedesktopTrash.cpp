#include "Trash/FreedesktopTrash.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "Model/NeverReclaimedError.hpp"
#include "Model/PercentEncoding.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/MountPoint.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

// A trash folder with its two parts open.
struct TrashFolder {
    std::string path;
    FileDescriptor files;
    FileDescriptor info;
    std::string relativeTo;  // "" for absolute Path= values, else the volume's top folder
};

// Opens `name` below `parent` as a folder that is no link, creating it 0700 first.
FileDescriptor openOrCreateFolder(int parent, const char* name) {
    if (mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return FileDescriptor();
    return FileDescriptor(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool ownedFolder(int fd, uid_t uid) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid;
}

std::optional<TrashFolder> openTrash(FileDescriptor top, std::string path, std::string relativeTo) {
    if (!top.valid()) return std::nullopt;
    TrashFolder folder{std::move(path), openOrCreateFolder(top.get(), "files"),
                       openOrCreateFolder(top.get(), "info"), std::move(relativeTo)};
    if (!folder.files.valid() || !folder.info.valid()) return std::nullopt;
    return folder;
}

std::optional<TrashFolder> homeTrash(const std::string& path) {
    // The home trash is the user's own: created on first use, followed if a link.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    mkdir(path.c_str(), 0700);
    return openTrash(FileDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), path, "");
}

// $topdir/.Trash/$uid when $topdir/.Trash is a sticky folder and no link,
// else $topdir/.Trash-$uid; nothing when neither can be used.
std::optional<TrashFolder> volumeTrash(const std::string& topdir, uid_t uid) {
    FileDescriptor top(open(topdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.valid()) return std::nullopt;
    const std::string base = topdir == "/" ? "" : topdir;
    struct stat shared {};
    if (fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) != 0) {
        FileDescriptor sharedFd(openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sharedFd.valid()) {
            std::string name = std::to_string(uid);
            FileDescriptor own = openOrCreateFolder(sharedFd.get(), name.c_str());
            if (own.valid() && ownedFolder(own.get(), uid)) {
                if (auto folder = openTrash(std::move(own), base + "/.Trash/" + name, topdir)) return folder;
            }
        }
    }
    std::string name = ".Trash-" + std::to_string(uid);
    FileDescriptor own = openOrCreateFolder(top.get(), name.c_str());
    if (!own.valid() || !ownedFolder(own.get(), uid)) return std::nullopt;
    return openTrash(std::move(own), base + "/" + name, topdir);
}

dev_t deviceOf(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? info.st_dev : static_cast<dev_t>(-1);
}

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

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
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
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = dataHome != nullptr && dataHome[0] == '/' ? std::string(dataHome)
                                                                 : HomeFolder::path() + "/.local/share";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/Trash";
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
    auto refuse = [&] { return TrashError::cannotMove(path); };
    auto refuseWith = [&](int error) { return TrashError::cannotMove(path, error); };
    if (path.empty() || path[0] != '/') throw refuse();
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    const std::string name = trimmed.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") throw refuse();

    // Work from the item's folder opened once: its real path is read from
    // the descriptor, judged, and the move is made relative to it, so a
    // folder link swapped in meanwhile cannot redirect the move.
    const std::string parent = slash == 0 ? "/" : trimmed.substr(0, slash);
    FileDescriptor folderFd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) throw refuseWith(errno);
    const auto real = RealPath::ofItemIn(folderFd.get(), name);
    // The folder went away after it was opened.
    if (!real) throw refuseWith(ENOENT);
    const std::string& original = *real;
    if (services_.judge) {
        if (auto sentence = services_.judge(original)) throw NeverReclaimedError(*sentence);
    }
    struct stat item {};
    if (fstatat(folderFd.get(), name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) throw refuseWith(errno);

    auto itemMount = services_.mountPointOf(original);
    std::optional<TrashFolder> target = homeTrash(services_.homeTrash);
    if (!target || !itemMount || deviceOf(target->files.get()) != item.st_dev ||
        services_.mountPointOf(target->path + "/files") != itemMount) {
        if (!itemMount) throw refuse();
        errno = 0;
        target = volumeTrash(*itemMount, services_.uid);
        // The volume's trash could not be made: say why (a read-only volume).
        if (!target && errno != 0 && errno != EEXIST && errno != ELOOP && errno != ENOTDIR)
            throw refuseWith(errno);
    }
    // Never a copy: the trash must be on the item's own device.
    if (!target || deviceOf(target->files.get()) != item.st_dev) throw refuseWith(EXDEV);
    // Trashing what already lies in a trash would lose its way back.
    if (original == target->path || original.starts_with(target->path + "/")) {
        throw TrashError::cannotMove(path, "Is inside the Trash");
    }

    std::string recorded = original;
    if (!target->relativeTo.empty() && target->relativeTo != "/") {
        recorded = original.substr(target->relativeTo.size() + 1);
    } else if (target->relativeTo == "/") {
        recorded = original.substr(1);
    }
    const std::string info = "[Trash Info]\nPath=" + percentEncode(recorded) +
                             "\nDeletionDate=" + deletionDate(services_.now()) + "\n";

    for (int attempt = 1; attempt <= 10000; ++attempt) {
        const std::string candidate = candidateName(name, attempt);
        const std::string infoName = candidate + ".trashinfo";
        FileDescriptor infoFd(openat(target->info.get(), infoName.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFd.valid()) {
            if (errno == EEXIST) continue;
            throw refuseWith(errno);
        }
        if (!writeAll(infoFd.get(), info)) {
            const int error = errno;
            unlinkat(target->info.get(), infoName.c_str(), 0);
            throw refuseWith(error);
        }
        if (renameat2(folderFd.get(), name.c_str(), target->files.get(), candidate.c_str(),
                      RENAME_NOREPLACE) == 0) {
            return target->path + "/files/" + candidate;
        }
        const int error = errno;
        // The reserved info file must not outlive a move that did not happen.
        unlinkat(target->info.get(), infoName.c_str(), 0);
        if (error != EEXIST) throw refuseWith(error);
    }
    throw refuse();
}

std::vector<std::string> FreedesktopTrash::foldersToFlush(const std::vector<std::string>& trashedPaths) {
    std::set<std::string> folders;
    for (const auto& path : trashedPaths) {
        const auto files = path.rfind("/files/");
        if (files != std::string::npos) folders.insert(path.substr(0, files) + "/info");
    }
    std::set<dev_t> devices;
    std::vector<std::string> chosen;
    for (const auto& folder : folders) {
        const FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.valid() && devices.insert(deviceOf(fd.get())).second) chosen.push_back(folder);
    }
    return chosen;
}

bool FreedesktopTrash::flush(const std::vector<std::string>& trashedPaths) {
    bool allFlushed = true;
    for (const auto& folder : foldersToFlush(trashedPaths)) {
        const FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (fd.valid() && syncfs(fd.get()) != 0) allFlushed = false;
    }
    return allFlushed;
}

}  // namespace velmora
