#include "Trash/TrashLocation.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "Platform/MountPoint.hpp"
#include "Trash/TrashError.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

namespace {

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string lastPathComponent(const std::string& path) {
    const std::string clean = trimmed(path);
    const auto slash = clean.rfind('/');
    return slash == std::string::npos ? clean : clean.substr(slash + 1);
}

constexpr int trashFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The mount point of the volume that holds `path`, found from its nearest
// existing folder, since the home trash need not exist yet.
std::optional<std::string> mountHolding(std::string path) {
    while (path.size() > 1) {
        const auto slash = path.rfind('/');
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        struct stat info {};
        if (stat(parent.c_str(), &info) == 0) return mountPointContaining(path);
        path = parent;
    }
    return std::string("/");
}

}  // namespace

std::string TrashLocation::homeTrash(const std::string& home) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string base =
        dataHome != nullptr && dataHome[0] == '/' ? trimmed(dataHome) : trimmed(home) + "/.local/share";
    return (base == "/" ? "" : base) + "/Trash";
}

std::string TrashLocation::homeTrashFiles(const std::string& home) {
    return homeTrash(home) + "/files";
}

std::optional<std::string> TrashLocation::homeTrashProblem(const std::string& path, int error) {
    const auto cannot = [](const std::string& why) {
        return "Your Trash folder cannot be used: " + why + ".";
    };
    struct stat entry {};
    struct stat followed {};
    if (lstat(path.c_str(), &entry) == 0) {
        if (stat(path.c_str(), &followed) != 0)
            return cannot(path + " is a symbolic link that leads nowhere");
        if (!S_ISDIR(followed.st_mode)) return cannot(path + " is not a folder");
        for (const char* part : {"/files", "/info"}) {
            const std::string folder = path + part;
            if (lstat(folder.c_str(), &entry) != 0) continue;
            if (S_ISLNK(entry.st_mode)) return cannot(folder + " is a symbolic link");
            if (!S_ISDIR(entry.st_mode)) return cannot(folder + " is not a folder");
        }
    }
    if (error == 0) return std::nullopt;
    return cannot(path + ": " + TrashError::reasonFor(error));
}

std::optional<dev_t> TrashLocation::homeTrashDevice(const std::string& path) {
    std::string folder = trimmed(path);
    for (;;) {
        struct stat info {};
        if (stat(folder.c_str(), &info) == 0) return info.st_dev;
        if (folder.size() <= 1) return std::nullopt;
        const auto slash = folder.rfind('/');
        folder = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
    }
}

std::optional<std::string> TrashLocation::homeTrashRefusal(const std::string& homeTrash,
                                                           const std::vector<std::string>& paths) {
    const auto problem = homeTrashProblem(homeTrash);
    if (!problem || paths.empty()) return std::nullopt;
    const auto device = homeTrashDevice(homeTrash);
    for (const auto& path : paths) {
        struct stat item {};
        if (device && lstat(path.c_str(), &item) == 0 && item.st_dev == *device) return problem;
    }
    return std::nullopt;
}

std::vector<std::string> TrashLocation::volumeTrashNames(int top, std::uint32_t uid) {
    const std::string user = std::to_string(uid);
    std::vector<std::string> names;
    // $topdir/.Trash only counts as the shared trash when it is a sticky
    // folder and no link, as the freedesktop.org Trash layout requires.
    struct stat shared {};
    if (fstatat(top, ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) != 0) {
        names.push_back(".Trash/" + user);
    }
    names.push_back(".Trash-" + user);
    return names;
}

FileDescriptor TrashLocation::openVolumeTrash(int top, const std::string& name, std::uint32_t uid,
                                              bool make) {
    // Each folder on the way is opened as no link, so none swapped in
    // meanwhile can lead elsewhere. Someone else's folder under the user's
    // name is neither read, emptied nor trashed into.
    FileDescriptor parent;
    std::string last = name;
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        parent = FileDescriptor(openat(top, name.substr(0, slash).c_str(), trashFolderFlags));
        if (!parent.valid()) return FileDescriptor();
        last = name.substr(slash + 1);
    }
    const int at = parent.valid() ? parent.get() : top;
    if (make && mkdirat(at, last.c_str(), 0700) != 0 && errno != EEXIST) return FileDescriptor();
    FileDescriptor folder(openat(at, last.c_str(), trashFolderFlags));
    struct stat info {};
    if (!folder.valid() || fstat(folder.get(), &info) != 0 || info.st_uid != uid) return FileDescriptor();
    return folder;
}

std::vector<TrashLocation> TrashLocation::standard(const std::string& home, std::uint32_t uid,
                                                   const std::optional<std::vector<MountedVolume>>& volumes,
                                                   const FileExistence& fileExists) {
    const std::string homeFiles = homeTrashFiles(home);
    std::vector<TrashLocation> locations{{homeFiles, "Home", true}};

    std::vector<MountedVolume> mounted;
    if (volumes) {
        mounted = *volumes;
    } else {
        for (auto& volume : LiveMountedVolumes().volumes()) {
            if (volume.isBrowsable) mounted.push_back(std::move(volume));
        }
    }

    const auto homeVolume = mountHolding(homeFiles);
    std::set<std::string> taken{homeFiles};
    for (const auto& volume : mounted) {
        const std::string top = trimmed(volume.path);
        // Items on the home trash's volume go to the home trash; "/" is a
        // volume as any other when the home trash lies on another one.
        if (top.empty() || (homeVolume && top == trimmed(*homeVolume))) continue;
        const std::string name = volume.name.empty() ? lastPathComponent(top) : volume.name;
        const FileDescriptor topFolder(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!topFolder.valid()) continue;
        for (const auto& trash : volumeTrashNames(topFolder.get(), uid)) {
            const std::string candidate = (top == "/" ? "" : top) + "/" + trash + "/files";
            if (!openVolumeTrash(topFolder.get(), trash, uid, false).valid() ||
                !fileExists.exists(candidate) || !taken.insert(candidate).second) {
                continue;
            }
            locations.push_back({candidate, name, false});
        }
    }
    return locations;
}

}  // namespace velmora
