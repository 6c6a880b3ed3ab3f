/*
 * Turns a tool's name into a full path by trying it in an ordered list of folders, where the first
 * hit wins. The list puts the login shell's folders before the common ones, and both the lookup
 * and the PATH built for a child process draw on it. Nothing is cached here, so each search asks
 * for the login folders and lists the nvm versions again. The disk and the login PATH are reached
 * through the stored functions, which a caller can replace.
 */
#include "Platform/ToolLocator.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "Platform/HomeFolder.hpp"
#include "Platform/LoginShellPath.hpp"

namespace velmora {

namespace {

// Keeps a lone slash, so "/usr/bin//" becomes "/usr/bin" but "//" becomes "/" and not an empty
// text.
std::string_view trimSlashes(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    return p;
}

// The text without its last path component ("" for a plain name, "/" for "/x").
std::string folderOf(std::string_view path) {
    path = trimSlashes(path);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return "/";
    return std::string(trimSlashes(path.substr(0, slash)));
}

// Reads the leading digits of each dotted piece: "v20.3.0" gives 20, 3, 0 and "v18.0.0-rc1" gives
// 18, 0, 0. A piece without leading digits, or with a number too large for int64_t, counts as 0;
// an empty piece is skipped.
std::vector<int64_t> versionParts(std::string_view v) {
    while (v.starts_with('v')) v.remove_prefix(1);
    std::vector<int64_t> parts;
    size_t start = 0;
    while (start <= v.size()) {
        size_t end = v.find('.', start);
        if (end == std::string_view::npos) end = v.size();
        const auto piece = v.substr(start, end - start);
        if (!piece.empty()) {
            size_t digits = 0;
            while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9') ++digits;
            int64_t value = 0;
            const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + digits, value);
            parts.push_back(ec == std::errc() && ptr == piece.data() + digits ? value : 0);
        }
        // After the last piece this is size + 1, which ends the loop.
        start = end + 1;
    }
    return parts;
}

}  // namespace

ToolLocator::ToolLocator(std::string home, LoginPath loginPath, IsExecutable isExecutable,
                         ListDirectory listDirectory)
    : home(std::move(home)),
      loginPath(std::move(loginPath)),
      isExecutable(std::move(isExecutable)),
      listDirectory(std::move(listDirectory)) {}

ToolLocator ToolLocator::forHome(std::string home) {
    // The login PATH is asked for at each search, not when the locator is built.
    return ToolLocator(
        std::move(home), [] { return LoginShellPath::shared().directories(); }, isExecutableFile);
}

ToolLocator ToolLocator::system() {
    return forHome(HomeFolder::path());
}

bool ToolLocator::isExecutableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

// The names come in whatever order readdir gives, so a caller that needs an order must sort them.
std::vector<std::string> ToolLocator::defaultListDirectory(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

std::optional<std::string> ToolLocator::resolve(std::string_view name) const {
    // A plain name holds no slash, so the candidate below is always a direct entry of the searched
    // folder.
    if (!isPlainName(name)) return std::nullopt;
    for (const auto& folder : searchDirectories()) {
        std::string candidate = folder;
        // The root folder already ends in a slash.
        if (candidate != "/") candidate += '/';
        candidate.append(name);
        if (isExecutable(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ToolLocator::executable(std::string_view command) const {
    // A full path that fails the test is not final: "/old/bin/npm" falls back to a search for
    // "npm".
    if (command.starts_with('/') && isExecutable(std::string(command))) return std::string(command);
    return resolve(toolName(command));
}

std::string ToolLocator::toolName(std::string_view executablePath) {
    const auto path = trimSlashes(executablePath);
    if (path == "/") return "/";
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<std::string> ToolLocator::searchDirectories() const {
    // An empty loginPath function would throw when called, so it counts as no folders.
    std::vector<std::string> all = loginPath ? loginPath() : std::vector<std::string>{};
    const auto common = commonDirectories();
    all.insert(all.end(), common.begin(), common.end());
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto& entry : all) {
        std::string folder(trimSlashes(entry));
        if (!folder.starts_with('/') || folder.find("/../") != std::string::npos) continue;
        // Compared after trimming, so "/usr/bin/" and "/usr/bin" are one folder, which keeps its
        // earliest place.
        if (seen.insert(folder).second) kept.push_back(std::move(folder));
    }
    return kept;
}

// The order is the priority: a tool present in several of these folders is taken from the earliest
// one.
std::vector<std::string> ToolLocator::commonDirectories() const {
    // Homebrew's Linux prefix sits beside its macOS one.
    std::vector<std::string> dirs{"/opt/homebrew/bin", "/home/linuxbrew/.linuxbrew/bin", "/usr/local/bin",
                                  home + "/.volta/bin"};
    const auto nvm = nvmBinDirectories();
    dirs.insert(dirs.end(), nvm.begin(), nvm.end());
    for (const char* sub : {"/Library/pnpm", "/.local/share/pnpm", "/.bun/bin", "/.asdf/shims",
                            "/.local/share/mise/shims", "/.local/bin"}) {
        dirs.push_back(home + sub);
    }
    for (const char* dir : {"/usr/local/go/bin", "/Applications/Docker.app/Contents/Resources/bin",
                            "/Applications/Ollama.app/Contents/Resources", "/usr/bin", "/bin"}) {
        dirs.emplace_back(dir);
    }
    return dirs;
}

std::vector<std::string> ToolLocator::nvmBinDirectories() const {
    const std::string root = home + "/.nvm/versions/node";
    std::vector<std::string> versions;
    if (listDirectory) {
        for (auto& name : listDirectory(root)) {
            // Other entries are not taken for versions.
            if (name.starts_with('v')) versions.push_back(std::move(name));
        }
    }
    std::stable_sort(versions.begin(), versions.end(),
                     [](const std::string& a, const std::string& b) { return versionIsNewer(a, b); });
    // Only after sorting, since the comparison reads bare version names and not paths.
    for (auto& v : versions) v = root + "/" + v + "/bin";
    return versions;
}

std::string ToolLocator::environmentPATH(std::string_view executable) const {
    // The tool's own folder leads, so programs installed beside it are found before others of the
    // same name. A plain name has no folder; its empty entry is dropped below.
    std::vector<std::string> entries{folderOf(executable)};
    const auto search = searchDirectories();
    entries.insert(entries.end(), search.begin(), search.end());
    // The search list already ends with the first two, which the duplicate check drops; the sbin
    // folders are added for the child.
    for (const char* dir : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"}) entries.emplace_back(dir);
    std::string path;
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        if (!entry.starts_with('/') || !seen.insert(entry).second) continue;
        if (!path.empty()) path += ':';
        path += entry;
    }
    return path;
}

bool ToolLocator::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

bool ToolLocator::versionIsNewer(std::string_view a, std::string_view b) {
    const auto pa = versionParts(a);
    const auto pb = versionParts(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as 0, so "v20" and "v20.0.0" tie here.
        const int64_t x = i < pa.size() ? pa[i] : 0;
        const int64_t y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x > y;
    }
    // Numeric ties fall back to text order, which places "v20.0.0" before "v20". Equal texts must
    // give false, as std::stable_sort needs a strict order.
    return a != b && a > b;
}

}  // namespace velmora
