// The skipped folders in the form scanning code uses them: exact canonical
// path texts, with a test for a folder itself and one for anything below it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ScanSkipList {
    // Absolute paths, never "/", without a trailing "/". Ordered so that
    // `sorted()` is free and look-ups take a string_view without copying.
    std::set<std::string, std::less<>> paths;

    ScanSkipList() = default;
    // Drops one trailing "/" from each text, then every text that is not
    // absolute or is "/" itself; duplicates collapse.
    explicit ScanSkipList(const std::vector<std::string>& texts);

    static const ScanSkipList& none();

    bool isEmpty() const { return paths.empty(); }
    std::vector<std::string> sorted() const { return {paths.begin(), paths.end()}; }

    // Whether the text is one of the paths exactly.
    bool skips(std::string_view path) const;
    // Whether the path or one of the folders above it is a skipped path.
    bool covers(std::string_view path) const;
    // The part of the list at, below or above one of the given scan roots.
    ScanSkipList applying(const std::vector<std::string>& roots) const;

    bool operator==(const ScanSkipList&) const = default;
};

}  // namespace velmora
