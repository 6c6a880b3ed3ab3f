#include "Action/TrashIndexUpdate.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "Action/ReclaimTokenGuard.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora::TrashIndexUpdate {

namespace {

// The trash folder of a files folder: what its files/ and info/ sit in.
std::string trashFolderOf(const std::string& filesFolder) {
    const auto slash = filesFolder.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return filesFolder;
    return filesFolder.substr(0, slash);
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

}  // namespace

void putBack(IndexStore& store, const std::string& scanId, const VelmoraTrashedItem& item,
             const ReclaimRunner::Walk& walk) {
    // The put-back item's rows are walked at the path it came back to.
    const auto original = FileURLPath::of(item.originalURL);
    if (!original) return;
    const auto trashed = FileURLPath::of(item.trashedURL);
    ReclaimTokenGuard guard(IndexActivity::beginReclaim(store));
    auto walked = walk(scanId, ReclaimPlanItem::fileURL(*original), {});
    if (!walked) return;
    ReclaimIndexPatch::applyPutBack(store, scanId, trashed.value_or(std::string()),
                                    {std::move(walked->canonicalPath), std::move(walked->records)});
}

void putBack(IndexStore& store, const std::string& scanId, const VelmoraTrashedItem& item) {
    putBack(store, scanId, item, ReclaimRunner::standardWalk(store));
}

void emptied(IndexStore& store, const std::string& scanId, const std::vector<TrashLocation>& locations,
             const ReclaimRunner::Walk& walk) {
    ReclaimTokenGuard guard(IndexActivity::beginReclaim(store));
    std::vector<ReclaimIndexEdit> edits;
    for (const auto& location : locations) {
        const std::string folder = trashFolderOf(location.url);
        auto walked = walk(scanId, ReclaimPlanItem::fileURL(folder), {});
        if (walked) {
            edits.push_back(ReclaimIndexEdit::cleaned(folder, std::move(walked->records)));
        } else if (!exists(folder)) {
            // A trash that is gone holds nothing; one that could not be read is left to the next scan.
            edits.push_back(ReclaimIndexEdit::removed(folder));
        }
    }
    if (!edits.empty()) ReclaimIndexPatch::applyReclaim(store, scanId, edits);
}

void emptied(IndexStore& store, const std::string& scanId, const std::vector<TrashLocation>& locations) {
    emptied(store, scanId, locations, ReclaimRunner::standardWalk(store));
}

}  // namespace velmora::TrashIndexUpdate
