/*
 * Answers questions about a worktree folder from its path and from git's small text files, without
 * running git. gitDir resolves the .git entry, while submodulePaths walks the logical lines of a
 * .gitmodules text with one flag that tells whether the current section is a submodule's. Both
 * lean on the trimming helper here and on GitConfigGuard for the config syntax. No state is kept
 * between calls.
 */
#include "Worktrees/WorktreeLocation.hpp"

#include <exception>

#include "Model/StandardPath.hpp"
#include "Platform/GitFileLimits.hpp"
#include "Platform/TextDecoding.hpp"
#include "Worktrees/GitConfigGuard.hpp"
#include "Worktrees/GitDirResolver.hpp"

namespace velmora::WorktreeLocation {

namespace {

// Text made up only of the given characters returns empty early, which keeps npos out of the
// length arithmetic below.
std::string trimmed(const std::string& text, const char* chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// Changes only the bytes A to Z, so the locale has no effect and the bytes of UTF-8 names stay as
// they are.
std::string lowercasedASCII(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Expects lower-cased header text. The character after the word must be a space, dot or quote, so
// "submodules" does not match.
bool opensSubmoduleSection(const std::string& name) {
    return name.rfind("submodule ", 0) == 0 || name.rfind("submodule.", 0) == 0 ||
           name.rfind("submodule\"", 0) == 0;
}

}  // namespace

std::optional<std::string> gitDir(const std::string& worktree, const UnusedFileSystem& fs) {
    const std::string marker = worktree + "/.git";
    if (fs.isDirectory(marker)) return marker;
    std::string bytes;
    try {
        bytes = fs.readData(marker, GitFileLimits::pointerFile);
    } catch (const std::exception&) {
        // A missing .git and an unreadable one end the same way, as no git directory.
        return std::nullopt;
    }
    const std::string text =
        GitConfigGuard::trimmedBlanks(trimmed(decodeUTF8Replacing(bytes), " \t\r\n\v\f"));
    const std::string prefix = "gitdir:";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string value = trimmed(text.substr(prefix.size()), " \t");
    // A ".git" file that names no folder is malformed, not the worktree itself.
    if (value.empty()) return std::nullopt;
    if (value[0] == '/') return value;
    // For worktree /w/b, "gitdir: ../r/.git" is joined as /w/b/../r/.git before it is
    // standardised.
    return StandardPath::standardized(worktree + "/" + value);
}

bool isTemporary(const std::string& path) {
    // The closing slash of each root keeps out siblings such as /tmpfiles, and also the bare root
    // /tmp.
    for (const char* root : {"/private/tmp/", "/tmp/", "/private/var/folders/", "/var/folders/"}) {
        if (path.rfind(root, 0) == 0) return true;
    }
    return false;
}

bool isOnRemovableRoot(const std::string& path) {
    for (const char* root : {"/Volumes/", "/media/", "/run/media/", "/mnt/"}) {
        if (path.rfind(root, 0) == 0) return true;
    }
    return false;
}

std::vector<std::string> submodulePaths(const std::string& gitmodules) {
    std::vector<std::string> paths;
    bool inSubmodule = false;
    for (const auto& physical : GitConfigGuard::logicalLines(gitmodules)) {
        std::string line = trimmed(physical, " \t");
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            const auto end = GitConfigGuard::headerEnd(line);
            if (!end) {
                // A header that never closes ends the section, so the keys after it are not
                // credited to the previous submodule.
                inSubmodule = false;
                continue;
            }
            // For [submodule "a"] the bracket is at index 14, so 13 characters are taken from
            // index 1. What follows the bracket on the same line is then parsed as a key.
            inSubmodule = opensSubmoduleSection(lowercasedASCII(trimmed(line.substr(1, *end - 1), " \t")));
            line = trimmed(line.substr(*end + 1), " \t");
            if (line.empty()) continue;
        }
        if (!inSubmodule) continue;
        const auto parts = GitConfigGuard::splitAtEquals(line);
        if (parts.size() != 2) continue;
        if (lowercasedASCII(trimmed(parts[0], " \t")) != "path") continue;
        std::string value = trimmed(parts[1], " \t");
        // The size check stops a lone quote from counting as both ends. Quotes go before slashes,
        // so "libs/a/" in quotes gives libs/a, and a value of only slashes ends up empty and is
        // dropped.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        while (!value.empty() && value.back() == '/') value.pop_back();
        if (!value.empty()) paths.push_back(value);
    }
    return paths;
}

std::string realPath(const std::string& path) {
    return GitDirResolver::realPath(path).value_or(path);
}

}  // namespace velmora::WorktreeLocation
