#include "Trash/TrashLocation.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "Platform/MountPoint.hpp"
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

// A folder that is no symbolic link; `sticky` also asks for the sticky bit.
bool isRealFolder(const std::string& path, bool sticky = false) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return !sticky || (info.st_mode & S_ISVTX) != 0;
}

// A user's own trash folder: no link, and owned by that user. Someone else's
// folder under the user's name is neither read nor emptied, as trashing
// refuses it too.
bool isOwnTrash(const std::string& path, std::uint32_t uid) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid;
}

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
    const std::string user = std::to_string(uid);
    for (const auto& volume : mounted) {
        const std::string top = trimmed(volume.path);
        if (top.empty() || top == "/" || (homeVolume && top == trimmed(*homeVolume))) continue;
        const std::string name = volume.name.empty() ? lastPathComponent(top) : volume.name;
        std::vector<std::string> candidates;
        // $topdir/.Trash only counts as the shared trash when it is a sticky
        // folder and no link, as the freedesktop.org Trash layout requires.
        if (isRealFolder(top + "/.Trash", true) && isOwnTrash(top + "/.Trash/" + user, uid)) {
            candidates.push_back(top + "/.Trash/" + user + "/files");
        }
        if (isOwnTrash(top + "/.Trash-" + user, uid))
            candidates.push_back(top + "/.Trash-" + user + "/files");
        for (const auto& candidate : candidates) {
            if (!fileExists.exists(candidate) || !taken.insert(candidate).second) continue;
            locations.push_back({candidate, name, false});
        }
    }
    return locations;
}

}  // namespace velmora
