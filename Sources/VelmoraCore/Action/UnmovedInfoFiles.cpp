#include "Action/UnmovedInfoFiles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "Action/ReclaimRunLock.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/FileURLPath.hpp"
#include "Platform/RealPath.hpp"
#include "Trash/TrashInfoFile.hpp"

namespace velmora::UnmovedInfoFiles {

namespace {

// <trash>/info/<name>.trashinfo for a place <trash>/files/<name>; empty for any other place.
std::string infoFileOf(const std::string& place) {
    const auto slash = place.rfind('/');
    if (slash == std::string::npos || slash + 1 == place.size()) return {};
    const std::string folder = place.substr(0, slash);
    if (!folder.ends_with("/files")) return {};
    return folder.substr(0, folder.size() - 5) + "info/" + place.substr(slash + 1) + ".trashinfo";
}

bool nothingAt(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// Whether the info file may be the one the run began to write for the item:
// the run writes an item's info file only after the record names its place,
// and another program may have taken that name meanwhile.
bool describes(const std::string& info, const ReclaimPlanItem& item) {
    const auto path = item.filePath();
    if (!path) return false;
    std::vector<std::string> originals{*path};
    // The info file names the item's real place.
    if (auto real = RealPath::ofItem(*path); real && *real != *path) originals.push_back(std::move(*real));
    return TrashInfoFile::mayDescribe(info, originals);
}

}  // namespace

std::size_t withdraw(const std::vector<UndoLogEntry>& runs) {
    std::size_t removed = 0;
    for (const auto& run : runs) {
        if (!run.interrupted) continue;
        for (const auto* item : run.mayHaveMoved()) {
            const auto url = run.trashURLs.find(item->path);
            if (url == run.trashURLs.end()) continue;
            const auto place = FileURLPath::of(url->second);
            if (!place || !nothingAt(*place)) continue;
            const std::string info = infoFileOf(*place);
            if (info.empty() || !describes(info, *item)) continue;
            if (::unlink(info.c_str()) == 0) ++removed;
        }
    }
    return removed;
}

std::size_t withdrawWhileNoRun(IndexStore& store) {
    try {
        const ReclaimRunLock noRun(store.databasePath());
        return withdraw(SQLiteUndoLogStore(store).recent(1));
    } catch (const std::exception&) {
        // A reclaim is running (ReclaimLockError), or the runs are not to be
        // read: the next look, or the next run, withdraws them.
        return 0;
    }
}

}  // namespace velmora::UnmovedInfoFiles
