#include "Trash/TrashInventory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "Trash/TrashInfoFile.hpp"

namespace velmora::TrashInventory {

namespace {

constexpr auto kPartialInterval = std::chrono::milliseconds(120);

struct Listed {
    const TrashLocation* location;
    std::vector<std::string> names;
    std::int64_t bytes = 0;
    std::int64_t count = 0;
};

struct Folder {
    const TrashLocation* location;
    std::optional<std::size_t> listed;  // index into the listed folders
    TrashLocationSummary::Status failure;
};

// The entry names of a folder, sorted, or the errno of the failure.
std::vector<std::string> listNames(const std::string& path, int& error) {
    error = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return {};
    }
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        error = errno;
        close(fd);
        return {};
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name == ".DS_Store") continue;
        names.push_back(name);
    }
    closedir(dir);
    if (error != 0) return {};
    std::sort(names.begin(), names.end());
    return names;
}

std::int64_t blocksOf(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

// A file's allocated blocks, or, when some of its extents are shared with
// another file, only what its unshared extents hold (never more than it has
// allocated): the shared blocks stay with the other file.
std::int64_t fileSize(const std::string& path, const struct stat& info, const FileSharing* sharing) {
    const std::int64_t allocated = blocksOf(info);
    if (sharing == nullptr || !S_ISREG(info.st_mode)) return allocated;
    const auto extents = sharing->extents(path);
    if (!extents || !extents->anyShared) return allocated;
    return std::clamp<std::int64_t>(extents->privateBytes, 0, allocated);
}

TrashSnapshot assemble(const std::vector<Folder>& folders, const std::vector<Listed>& listed,
                       std::vector<TrashItem> items, std::int64_t limit, Date now) {
    TrashSnapshot snapshot;
    for (const auto& folder : folders) {
        if (folder.listed) {
            const auto& sums = listed[*folder.listed];
            snapshot.locations.push_back(
                {*folder.location, sums.bytes, sums.count, TrashLocationSummary::Status::readable()});
        } else {
            snapshot.locations.push_back({*folder.location, 0, 0, folder.failure});
        }
    }
    std::sort(items.begin(), items.end(), [](const TrashItem& a, const TrashItem& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.url < b.url;
    });
    if (static_cast<std::int64_t>(items.size()) > limit) items.resize(static_cast<std::size_t>(limit));
    snapshot.items = std::move(items);
    snapshot.readAt = now;
    return snapshot;
}

std::string infoFolderOf(const std::string& filesFolder) {
    const auto slash = filesFolder.rfind('/');
    return (slash == std::string::npos ? std::string() : filesFolder.substr(0, slash)) + "/info/";
}

}  // namespace

TrashLocationSummary::Status status(int error, const std::string& path) {
    if (error == ENOENT || error == ENOTDIR) return TrashLocationSummary::Status::missing();
    if (error == EACCES || error == EPERM) return TrashLocationSummary::Status::needsFullDiskAccess();
    return TrashLocationSummary::Status::failed(
        fmt::format("{} could not be read: {}.", path, std::generic_category().message(error)));
}

std::int64_t allocatedSize(const std::string& path, bool isDirectory) {
    return freedSize(path, isDirectory, nullptr);
}

std::int64_t freedSize(const std::string& path, bool isDirectory, const FileSharing* sharing) {
    if (!isDirectory) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? fileSize(path, info, sharing) : 0;
    }
    std::string root = path;
    char* roots[] = {root.data(), nullptr};
    FTS* walk = fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR, nullptr);
    if (walk == nullptr) return 0;
    std::int64_t total = 0;
    while (const FTSENT* entry = fts_read(walk)) {
        if (entry->fts_level == FTS_ROOTLEVEL) continue;
        switch (entry->fts_info) {
            case FTS_F:
                total += fileSize(entry->fts_path, *entry->fts_statp, sharing);
                break;
            case FTS_D:
            case FTS_DNR:
            case FTS_SL:
            case FTS_SLNONE:
            case FTS_DEFAULT:
            case FTS_DC:
                total += blocksOf(*entry->fts_statp);
                break;
            default:  // FTS_DP (seen in preorder), FTS_NS, FTS_ERR
                break;
        }
    }
    fts_close(walk);
    return total;
}

bool makesReflinks(const FileSharing& sharing, const std::string& folder) {
    const auto mount = sharing.mount(folder);
    return mount && (mount->fileSystem == "xfs" || mount->fileSystem == "btrfs");
}

TrashSnapshot read(const std::vector<TrashLocation>& locations, std::int64_t itemLimit, Date now,
                   const PartialReport& onPartial, const SteadyClock& clock,
                   const std::shared_ptr<const FileSharing>& sharing) {
    std::vector<Folder> folders;
    std::vector<Listed> listed;
    for (const auto& location : locations) {
        int error = 0;
        auto names = listNames(location.url, error);
        if (error != 0) {
            folders.push_back({&location, std::nullopt, status(error, location.url)});
            continue;
        }
        folders.push_back({&location, listed.size(), TrashLocationSummary::Status::readable()});
        listed.push_back({&location, std::move(names)});
    }

    std::int64_t total = 0;
    for (const auto& folder : listed) total += static_cast<std::int64_t>(folder.names.size());
    const std::int64_t limit = itemLimit < 1 ? 0 : itemLimit;
    std::int64_t measured = 0;
    auto lastReport = clock();
    std::vector<TrashItem> items;

    for (auto& folder : listed) {
        const std::string infoFolder = infoFolderOf(folder.location->url);
        const FileSharing* blocks =
            sharing && makesReflinks(*sharing, folder.location->url) ? sharing.get() : nullptr;
        for (const auto& name : folder.names) {
            const std::string path = folder.location->url + "/" + name;
            struct stat info {};
            const bool isDirectory = lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            const std::int64_t bytes = freedSize(path, isDirectory, blocks);
            folder.bytes += bytes;
            folder.count += 1;
            items.push_back({path, name, bytes, isDirectory,
                             TrashInfoFile::readDeletionDate(infoFolder + name + ".trashinfo"),
                             *folder.location});
            ++measured;
            if (onPartial && measured < total && clock() - lastReport >= kPartialInterval) {
                lastReport = clock();
                onPartial(assemble(folders, listed, items, limit, now), measured, total);
            }
        }
    }
    return assemble(folders, listed, std::move(items), limit, now);
}

}  // namespace velmora::TrashInventory
