/*
 * Finds a worktree's git dir and common dir by following at most two pointer files: a ".git" that
 * is not a folder, then "commondir" inside the git dir. Both go through readValue, which turns a
 * failed read into nothing, and value, which accepts a single well-formed line. A path counts only
 * once it resolves to an existing folder, so resolve gives both folders or nothing.
 */
#include "Worktrees/GitDirResolver.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdlib>
#include <exception>
#include <memory>

#include "Platform/GitFileLimits.hpp"

namespace velmora::GitDirResolver {

namespace {

bool isBlankCodePoint(UChar32 c) {
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

bool isForbidden(UChar32 c) {
    // U+2028 and U+2029 have separator categories of their own, so the category test below would
    // let them through.
    if ((c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029) return true;
    const auto type = u_charType(c);
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_UNASSIGNED;
}

// The code points of strict UTF-8, or nothing for a bad sequence.
std::optional<std::vector<UChar32>> codePoints(std::string_view text) {
    std::vector<UChar32> points;
    int32_t at = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) return std::nullopt;
        points.push_back(c);
    }
    return points;
}

std::optional<std::string> readValue(const std::string& path, const UnusedFileSystem& fs,
                                     const std::optional<std::string>& prefix) {
    std::string bytes;
    try {
        bytes = fs.readData(path, GitFileLimits::pointerFile);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return value(bytes, prefix);
}

}  // namespace

std::vector<std::string> Dirs::configDirs() const {
    if (gitDir == commonDir) return {gitDir};
    return {gitDir, commonDir};
}

std::optional<std::string> realPath(const std::string& path) {
    // With a null buffer realpath allocates the result itself, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

std::optional<std::string> value(std::string_view bytes, const std::optional<std::string>& prefix) {
    if (!codePoints(bytes)) return std::nullopt;
    std::string text(bytes);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    if (prefix) {
        if (text.rfind(*prefix, 0) != 0) return std::nullopt;
        text.erase(0, prefix->size());
    }
    const auto points = codePoints(text);
    if (!points || points->empty()) return std::nullopt;
    // "gitdir:  /a" with two spaces leaves " /a" and is refused, while the inner space of "/my
    // repo" passes.
    if (isBlankCodePoint(points->front()) || isBlankCodePoint(points->back())) return std::nullopt;
    for (const UChar32 c : *points) {
        if (isForbidden(c)) return std::nullopt;
    }
    return text;
}

std::optional<Dirs> resolve(const std::string& worktree, const UnusedFileSystem& fs) {
    const std::string marker = worktree + "/.git";
    std::optional<std::string> gitDir;
    if (fs.isDirectory(marker)) {
        gitDir = fs.resolvedPath(marker);
    } else {
        auto named = readValue(marker, fs, std::string("gitdir: "));
        if (!named) return std::nullopt;
        // front() needs no check because value never returns an empty string. A relative name
        // counts from the worktree.
        gitDir = fs.resolvedPath(named->front() == '/' ? *named : worktree + "/" + *named);
    }
    if (!gitDir || !fs.isDirectory(*gitDir)) return std::nullopt;

    const std::string commonFile = *gitDir + "/commondir";
    if (!fs.fileExists(commonFile)) return Dirs{*gitDir, *gitDir};
    auto named = readValue(commonFile, fs, std::nullopt);
    // Falling back to the git dir here would make configDirs leave out the common folder and its
    // configuration.
    if (!named) return std::nullopt;
    // Relative to the git dir: "../.." in /r/.git/worktrees/w leads to /r/.git.
    auto commonDir = fs.resolvedPath(named->front() == '/' ? *named : *gitDir + "/" + *named);
    if (!commonDir || !fs.isDirectory(*commonDir)) return std::nullopt;
    return Dirs{*gitDir, *commonDir};
}

}  // namespace velmora::GitDirResolver
