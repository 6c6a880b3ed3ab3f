/*
 * Excludes a path unless it lies below home, ends in one of the given names and passes through no
 * folder that the loop rejects.
 */
#include "Platform/UnusedPathRules.hpp"

#include "Platform/SplitNonEmpty.hpp"

namespace velmora::UnusedPathRules {

namespace {

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool isExcludedBuildFolder(const std::string& path, const std::string& home,
                           const std::set<std::string>& names) {
    // With home "/" the prefix is "//", which no path begins with.
    const std::string prefix = home + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return true;
    const auto pieces = splitNonEmpty(std::string_view(path).substr(prefix.size()), '/');
    if (pieces.empty() || !names.contains(std::string(pieces.back()))) return true;
    // The last piece is left out, as it must be in `names`. With "build" in `names`, "app/build"
    // below home is kept, but "build/x/build" is excluded for its outer folder.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string piece(pieces[i]);
        if (piece.starts_with('.') || piece == "Library" || endsWith(piece, ".app") ||
            names.contains(piece)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora::UnusedPathRules
