/*
 * Finds the git folder that a worktree's ".git" file points to, scanning the file line by line and
 * trimming blanks, so a trailing carriage return does not end up in the path.
 */
#include "Unused/Worktrees/WorktreeInspector.hpp"

#include <exception>

namespace velmora {

namespace {

std::string trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t start = text.find_first_not_of(space);
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

}  // namespace

std::optional<std::string> WorktreeInspector::gitDir(const std::string& worktree, const UnusedFileSystem& fs) {
    const std::string dotgit = (worktree.size() > 1 && worktree.back() == '/' ? worktree : worktree + "/") + ".git";
    if (!fs.fileExists(dotgit) || fs.isDirectory(dotgit)) return std::nullopt;
    std::string contents;
    try {
        contents = fs.readData(dotgit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    size_t start = 0;
    while (start < contents.size()) {
        // A last line without a newline runs to the end of the contents.
        size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        std::string line = trim(contents.substr(start, end - start));
        if (line.rfind("gitdir:", 0) == 0) {
            std::string dir = trim(line.substr(7));
            // The first "gitdir:" line decides; an empty one ends the search.
            if (dir.empty()) return std::nullopt;
            // Dropping the four characters of ".git" leaves the folder with its slash: "/w/a" and
            // "../m" give "/w/a/../m", with the ".." left unresolved.
            if (dir[0] != '/') dir = dotgit.substr(0, dotgit.size() - 4) + dir;
            return dir;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace velmora
