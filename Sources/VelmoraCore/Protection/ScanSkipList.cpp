/*
 * Normalises folder texts once, in the constructor, so that the later tests are plain set
 * look-ups. The exact test compares one text, the covering test climbs from folder to folder, and
 * narrowing to scan roots builds a second list through the same constructor.
 */
#include "Protection/ScanSkipList.hpp"

#include "Platform/PathWithin.hpp"


namespace velmora {

namespace {

std::string_view dropOneTrailingSlash(std::string_view p) {
    // The size test keeps "/" whole. Only one slash goes, so "/a//" becomes "/a/".
    if (p.size() >= 2 && p.back() == '/') p.remove_suffix(1);
    return p;
}

std::string_view parentOf(std::string_view p) {
    const auto slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return p.substr(0, 1);
    return p.substr(0, slash);
}

}  // namespace

ScanSkipList::ScanSkipList(const std::vector<std::string>& texts) {
    for (const auto& text : texts) {
        const auto p = dropOneTrailingSlash(text);
        if (!p.starts_with('/') || p == "/") continue;
        paths.emplace(p);
    }
}

const ScanSkipList& ScanSkipList::none() {
    static const ScanSkipList empty;
    return empty;
}

bool ScanSkipList::skips(std::string_view path) const {
    return !paths.empty() && paths.contains(path);
}

bool ScanSkipList::covers(std::string_view path) const {
    if (paths.empty()) return false;
    auto p = dropOneTrailingSlash(path);
    // "/a/b/c" is tried as "/a/b/c", "/a/b" and "/a"; the climb then reaches "/", whose length of
    // 1 ends the loop.
    while (p.size() >= 2) {
        if (paths.contains(p)) return true;
        p = parentOf(p);
    }
    return false;
}

ScanSkipList ScanSkipList::applying(const std::vector<std::string>& roots) const {
    std::vector<std::string> kept;
    for (const auto& p : paths) {
        for (const auto& root : roots) {
            // Both directions count: a skipped folder above a root covers that whole root, one
            // below it cuts out a part.
            if (PathWithin::atOrInside(p, root) || PathWithin::atOrInside(root, p)) {
                kept.push_back(p);
                break;
            }
        }
    }
    return ScanSkipList(kept);
}

}  // namespace velmora
