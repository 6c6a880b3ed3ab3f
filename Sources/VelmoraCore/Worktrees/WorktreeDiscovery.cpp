#include "Worktrees/WorktreeDiscovery.hpp"

#include <string>

#include "Model/BuildFolderNames.hpp"
#include "Model/WorktreeBuildFolders.hpp"

namespace velmora {

namespace {

bool isExcludedPiece(std::string_view piece) {
    if (piece == "Library" || piece == ".git") return true;
    if (piece.size() >= 4 && piece.substr(piece.size() - 4) == ".app") return true;
    if (BuildFolderNames::names().count(piece) > 0) return true;
    return WorktreeBuildFolders::names().count(std::string(piece)) > 0;
}

}  // namespace

bool WorktreeDiscovery::isExcluded(std::string_view path, std::string_view home) {
    std::string_view rest;
    if (path == home) return false;
    if (path.size() > home.size() && path.substr(0, home.size()) == home && path[home.size()] == '/') {
        rest = path.substr(home.size() + 1);
    } else {
        return true;
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        if (end > start && isExcludedPiece(rest.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace velmora
