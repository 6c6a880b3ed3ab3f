/*
 * Orders two paths by the place where they part: by root position when their roots differ,
 * otherwise by the listing of the last folder they share. `earliest` runs `precedes` over a list,
 * and `precedes` takes names from `components` and positions from `listing`. The listings stay
 * cached, so later changes on disk do not alter an answer already based on them.
 */
#include "ScanEngine/Incremental/WalkOrder.hpp"

#include <limits>

#include "Platform/PathWithin.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"

namespace velmora {

namespace {

std::string child(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

std::size_t WalkOrder::rootIndex(const std::string& path) const {
    std::size_t best = 0;
    std::size_t bestLength = 0;
    bool found = false;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (!PathWithin::atOrInside(path, roots_[i])) continue;
        if (!found || roots_[i].size() > bestLength) {
            best = i;
            bestLength = roots_[i].size();
            found = true;
        }
    }
    return best;
}

std::vector<std::string> WalkOrder::components(const std::string& path, const std::string& root) {
    // The root "/" already ends in its slash; any other root needs one more character dropped.
    // With root "/a", "/a/b/c" drops 3 and gives "b", "c".
    const std::size_t drop = root == "/" ? 1 : root.size() + 1;
    std::vector<std::string> names;
    if (path.size() <= drop) return names;
    std::size_t start = drop;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start) names.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return names;
}

// A folder that cannot be listed is cached as empty too, so it is not tried again. The reference
// stays valid as the map grows, because std::map never moves its elements.
const WalkOrder::Listing& WalkOrder::listing(const std::string& folder) {
    if (auto cached = listings_.find(folder); cached != listings_.end()) return cached->second;
    Listing names;
    const auto listed =
        BulkFileEnumerator::listing(folder, ScanSkipList::none(), [](const std::string&, const std::error_code&) {});
    if (listed.entries) {
        const std::size_t drop = folder == "/" ? 1 : folder.size() + 1;
        long long position = 0;
        for (const auto& item : *listed.entries) {
            const auto& path = item.entry.path;
            const std::string name = path.size() > drop ? path.substr(drop) : std::string();
            names[name] = Listed{position++, item.entry.isDirectory};
        }
    }
    return listings_.emplace(folder, std::move(names)).first->second;
}

bool WalkOrder::precedes(const std::string& a, const std::string& b) {
    const auto ra = rootIndex(a);
    const auto rb = rootIndex(b);
    if (ra != rb) return ra < rb;
    const std::string root = roots_.empty() ? std::string("/") : roots_[ra];
    const auto ca = components(a, root);
    const auto cb = components(b, root);
    std::string folder = root;
    std::size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) {
        folder = child(folder, ca[i]);
        ++i;
    }
    // A folder comes before what is inside it. Equal paths also end here and give true, so this is
    // not a strict ordering fit for std::sort.
    if (i == ca.size()) return true;
    if (i == cb.size()) return false;
    const auto& names = listing(folder);
    const auto la = names.find(ca[i]);
    const auto lb = names.find(cb[i]);
    // Only directly below a root does the kind of entry outrank its position: a folder at index 5
    // precedes a file at index 2.
    if (i == 0 && rootFilesLast_ && la != names.end() && lb != names.end() &&
        la->second.isDirectory != lb->second.isDirectory) {
        return la->second.isDirectory;
    }
    constexpr auto missing = std::numeric_limits<long long>::max();
    const long long ia = la == names.end() ? missing : la->second.index;
    const long long ib = lb == names.end() ? missing : lb->second.index;
    return ia < ib;
}

std::string WalkOrder::earliest(const std::vector<std::string>& paths) {
    std::string choice = paths.front();
    for (std::size_t i = 1; i < paths.size(); ++i) {
        // Two unlisted names compare false both ways, which keeps the earlier choice.
        if (precedes(paths[i], choice)) choice = paths[i];
    }
    return choice;
}

}  // namespace velmora
