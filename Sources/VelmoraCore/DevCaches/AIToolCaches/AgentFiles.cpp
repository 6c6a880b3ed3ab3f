/*
 * Treats paths as plain text, so joining and splitting also work for entries that do not exist,
 * and asks the disk only for facts, sizes and prefixes. Trailing slashes are dropped before a path
 * is split, and extension relies on lastComponent for that. entrySize uses facts to choose between
 * measuring a folder and sizing one file. facts and readPrefix report failure as an empty
 * optional.
 */
#include "DevCaches/AIToolCaches/AgentFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora::AgentFiles {

std::string join(const std::string& base, std::string_view relative) {
    std::string out = base;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    if (relative.empty()) return out;
    // A base of "/" already ends in the separator: "/" and "a" give "/a", while "/x/" and "/a"
    // give "/x/a".
    if (out != "/") out += '/';
    out += relative;
    return out;
}

std::string lastComponent(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string parent(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    // A slash at index 0 is the root itself; cutting there would return an empty string for "/a".
    if (slash == 0) return "/";
    return trimmed.substr(0, slash);
}

std::string extension(const std::string& path) {
    const std::string name = lastComponent(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

std::string standardized(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." with nothing left to remove is dropped, so the result stays at the root:
            // "/a/./b/../c/" becomes "/a/c" and "/../a" becomes "/a". A relative path also comes
            // out with a leading slash.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

std::optional<Facts> facts(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself, so a link to a folder has link set and directory unset.
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    Facts result;
    result.directory = S_ISDIR(st.st_mode);
    result.link = S_ISLNK(st.st_mode);
    result.regular = S_ISREG(st.st_mode);
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    result.modified = Time(std::chrono::duration_cast<Time::duration>(since));
    return result;
}

int64_t entrySize(const DetectorEnvironment& env, const std::string& path) {
    const auto f = facts(path);
    if (f && f->directory) return env.directorySize(path);
    return DetectorUtil::fileSize(path);
}

Time daysBefore(Time now, int64_t days) {
    return now - std::chrono::seconds(days * 86'400);
}

Time secondsBefore(Time now, double seconds) {
    return now - std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(seconds));
}

std::string counted(int64_t count, std::string_view unit) {
    std::string out = std::to_string(count) + " " + std::string(unit);
    if (count != 1) out += 's';
    return out;
}

std::optional<std::string> readPrefix(const std::string& path, size_t length) {
    // O_NOFOLLOW refuses a link as the last component, and O_NONBLOCK keeps the open from waiting
    // on a FIFO without a writer.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < length) {
        const size_t want = std::min(sizeof buffer, length - bytes.size());
        const ssize_t n = read(fd.get(), buffer, want);
        // A failed read discards what was gathered, while end of file returns the shorter text.
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace velmora::AgentFiles
