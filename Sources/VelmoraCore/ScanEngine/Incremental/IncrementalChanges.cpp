/*
 * Turns change events into two sets of paths: folders to list again and subtrees to read again in
 * full. add() and addRewalk() drop paths outside the scan roots, and a root that was removed,
 * moved or asked to be read again sets a flag instead of entering the rewalk set. The sets may
 * overlap while events come in; normalized() then keeps the outermost subtrees and leaves out the
 * folders they already cover.
 */
#include "ScanEngine/Incremental/IncrementalChanges.hpp"

#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

// Every item-level flag of an event (created, removed, renamed, modified,
// metadata and type bits); an event without any names a folder whose
// contents changed.
constexpr std::uint32_t kItemMask = 0x77ff00;
// Removed or renamed: a root that carries either moved away.
constexpr std::uint32_t kRootMask = 0xa00;

constexpr std::string_view kInfoPlist = "/Contents/Info.plist";

}  // namespace

IncrementalChanges::IncrementalChanges(const std::vector<std::string>& roots) {
    roots_.reserve(roots.size());
    for (const auto& root : roots) roots_.push_back(trimmed(root));
}

std::optional<std::string> IncrementalChanges::root(const std::string& path) const {
    const std::string* best = nullptr;
    for (const auto& root : roots_) {
        if (!PathWithin::atOrInside(path, root)) continue;
        if (best == nullptr || root.size() > best->size()) best = &root;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

void IncrementalChanges::add(const FSEvent& event) {
    // Counted before the root check, so events outside the roots are part of eventsSeen() too.
    eventsSeen_ += 1;
    const std::string path = trimmed(event.path);
    const auto owner = root(path);
    if (!owner) return;
    const std::uint32_t flags = event.flags.rawValue;
    if ((flags & kItemMask) == 0) {
        relist_.insert(path);
        return;
    }
    // The parent of a root may lie outside the scan, so an item-level event on the root itself
    // does not reach the relisting below; only its removal or renaming is noted.
    if (path == *owner) {
        if ((flags & kRootMask) != 0) touchesRoot_ = true;
        return;
    }
    relist_.insert(parent(path));
    if (const auto bundle = appForInfoPlist(path)) {
        // A bundle that is the root, or that contains it (root "/X.app/Contents", bundle
        // "/X.app"), is left alone: reading it again would take in the root itself or more.
        if (*bundle != *owner && PathWithin::atOrInside(*bundle, *owner)) rewalk_.insert(*bundle);
    }
}

void IncrementalChanges::addRewalk(const std::string& path) {
    const std::string trimmedPath = trimmed(path);
    const auto owner = root(trimmedPath);
    if (!owner) return;
    if (trimmedPath == *owner) {
        touchesRoot_ = true;
        return;
    }
    rewalk_.insert(trimmedPath);
}

IncrementalChanges::Lists IncrementalChanges::normalized() const {
    Lists lists;
    lists.rewalk = outermost(rewalk_);
    const std::set<std::string> subtrees(lists.rewalk.begin(), lists.rewalk.end());
    for (const auto& folder : relist_) {
        // Inclusive, so a folder that is itself the top of a subtree is dropped as well: reading
        // the subtree lists it anyway.
        if (!isInsideAny(folder, subtrees, true)) lists.relist.push_back(folder);
    }
    return lists;
}

std::string IncrementalChanges::trimmed(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string IncrementalChanges::parent(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::optional<std::string> IncrementalChanges::appForInfoPlist(const std::string& path) {
    if (!path.ends_with(kInfoPlist)) return std::nullopt;
    const std::string bundle = path.substr(0, path.size() - kInfoPlist.size());
    std::string_view rest = bundle;
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const auto slash = rest.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    if (!last.ends_with(".app")) return std::nullopt;
    return bundle;
}

bool IncrementalChanges::isInsideAny(const std::string& path, const std::set<std::string>& set,
                                     bool inclusive) {
    if (inclusive && set.contains(path)) return true;
    if (path == "/" || set.empty()) return false;
    // Looks up one ancestor after another instead of comparing with every member: for "/a/b/c" it
    // tries "/a/b", "/a" and "/".
    std::string_view current = path;
    while (true) {
        const auto slash = current.rfind('/');
        if (slash == std::string_view::npos) return false;
        const std::string_view candidate = slash == 0 ? std::string_view("/") : current.substr(0, slash);
        if (candidate == current) return false;
        if (set.find(std::string(candidate)) != set.end()) return true;
        if (candidate == "/") return false;
        current = candidate;
    }
}

std::vector<std::string> IncrementalChanges::outermost(const std::set<std::string>& set) {
    // std::set<std::string> orders by bytes (char_traits compares as unsigned char).
    std::vector<std::string> result;
    for (const auto& path : set) {
        // Checked against the whole set, not just the member before: in {"/a", "/a-b", "/a/c"} the
        // "/a-b" sorts between "/a" and "/a/c", yet "/a/c" must go.
        if (!isInsideAny(path, set, false)) result.push_back(path);
    }
    return result;
}

}  // namespace velmora
