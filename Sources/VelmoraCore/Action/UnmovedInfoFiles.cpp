#include "Action/UnmovedInfoFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "Model/FileURLPath.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/TrashInfoFile.hpp"

namespace velmora::UnmovedInfoFiles {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A place <trash>/files/<name>, split; nothing for any other place.
struct Place {
    std::string trash;
    std::string name;

    static std::optional<Place> of(const std::string& place) {
        const auto slash = place.rfind('/');
        if (slash == std::string::npos || slash + 1 == place.size()) return std::nullopt;
        const std::string folder = place.substr(0, slash);
        if (!folder.ends_with("/files") || folder.size() == 6) return std::nullopt;
        return Place{folder.substr(0, folder.size() - 6), place.substr(slash + 1)};
    }
};

// Whether nothing is at `name` in the files folder (or no files folder is there).
bool nothingAt(int trashFd, const std::string& name) {
    const FileDescriptor files(::openat(trashFd, "files", kFolderFlags));
    if (!files.valid()) return errno == ENOENT;
    struct stat status {};
    return ::fstatat(files.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// The paths an info file of the item may name: as the plan gives it, and its real place.
std::vector<std::string> originalsOf(const ReclaimPlanItem& item) {
    const auto path = item.filePath();
    if (!path) return {};
    std::vector<std::string> originals{*path};
    if (auto real = RealPath::ofItem(*path); real && *real != *path) originals.push_back(std::move(*real));
    return originals;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool withdraw(const ReclaimPlanItem& item, const std::string& place) {
    const auto split = Place::of(place);
    const auto originals = originalsOf(item);
    if (!split || originals.empty()) return false;
    const FileDescriptor trash(::open(split->trash.c_str(), kFolderFlags));
    if (!trash.valid() || !nothingAt(trash.get(), split->name)) return false;
    const FileDescriptor info(::openat(trash.get(), "info", kFolderFlags));
    if (!info.valid()) return false;
    // The run writes an item's info file only after its record names the
    // place, and another program may have taken that name meanwhile.
    const std::string infoName = split->name + ".trashinfo";
    const FileDescriptor file(
        ::openat(info.get(), infoName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return false;
    const auto text = TrashInfoFile::textOf(file.get());
    if (!text || !TrashInfoFile::textMayDescribe(*text, originals)) return false;
    struct stat read {};
    struct stat named {};
    if (::fstat(file.get(), &read) != 0 ||
        ::fstatat(info.get(), infoName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(read, named))
        return false;
    return ::unlinkat(info.get(), infoName.c_str(), 0) == 0;
}

std::size_t withdraw(const std::vector<UndoLogEntry>& runs) {
    std::size_t removed = 0;
    for (const auto& run : runs) {
        if (!run.interrupted) continue;
        for (const auto* item : run.mayHaveMoved()) {
            const auto url = run.trashURLs.find(item->path);
            if (url == run.trashURLs.end()) continue;
            const auto place = FileURLPath::of(url->second);
            if (place && withdraw(*item, *place)) ++removed;
        }
    }
    return removed;
}

}  // namespace velmora::UnmovedInfoFiles
