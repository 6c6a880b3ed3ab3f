// Reads a repository's configuration files without git (the repository's,
// the worktree's, every submodule's and every file they include) and names
// each key that would make git start a program. Git's own overrides cannot
// stop every such key (a clean filter runs on a plain `git status`), so a
// caller runs no git at all in a repository for which this list is not empty.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"

namespace velmora::GitConfigGuard {

// Lower-cased section name to the lower-cased keys in it that run a command.
const std::map<std::string, std::set<std::string>>& commandKeys();
// The only values accepted for the keys of the "lfs" filter.
const std::set<std::string>& gitLFSValues();
// Folders of a git dir that the search for submodule configuration never enters.
const std::set<std::string>& submoduleSkip();

// The entries found, in order: "section.subsection.key" (no subsection part
// when there is none), "unreadable section header", "unreadable config file"
// (one that exists but is no regular file or is over its size cap) or "too
// many submodule git dirs". Empty when nothing unsafe was found. Git dirs given twice are
// read once; includes are followed five levels deep, each file once.
std::vector<std::string> unsafeKeys(const std::vector<std::string>& gitDirs, const UnusedFileSystem& fs);

// The "config" and "config.worktree" files below the git dir's "modules"
// folder, in walk order; nothing when more than `limit` folders or a depth
// beyond 24 would have to be listed.
std::optional<std::vector<std::string>> submoduleConfigs(const std::string& gitDir,
                                                         const UnusedFileSystem& fs, size_t limit);

struct ScanResult {
    std::vector<std::string> unsafe;
    std::vector<std::string> includes;  // include paths as written
};

// One configuration file's text.
ScanResult scan(const std::string& text);

// The text split at every line break (LF, VT, FF, CR, U+0085, U+2028,
// U+2029; CR LF gives an empty line between), a line ending in "\" joined to
// the next without it.
std::vector<std::string> logicalLines(const std::string& text);

// For a line beginning with "[": the byte position of the "]" that closes the
// header (not escaped by "\", not inside double quotes), or nothing.
std::optional<size_t> headerEnd(const std::string& line);

// Tabs and Unicode space separators trimmed from both ends (shared with the
// readers of files written in git's configuration syntax).
std::string trimmedBlanks(const std::string& text);

// Split at the first "=" that ends a non-empty part, empty parts dropped:
// "==a=b" gives "a" and "b", "=" alone gives nothing.
std::vector<std::string> splitAtEquals(const std::string& line);

}  // namespace velmora::GitConfigGuard
