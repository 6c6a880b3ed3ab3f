#include "Platform/UserFolders.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <set>
#include <utility>

#include "Platform/BoundedRead.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace {

// The standard names and their English folders, as xdg-user-dirs makes them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kEnglishUserFolders{
    {{"DESKTOP", "Desktop"},
     {"DOCUMENTS", "Documents"},
     {"DOWNLOAD", "Downloads"},
     {"MUSIC", "Music"},
     {"PICTURES", "Pictures"},
     {"PUBLICSHARE", "Public"},
     {"TEMPLATES", "Templates"},
     {"VIDEOS", "Videos"}}};
// Folders of the home folder that count whatever the file says.
constexpr std::array<std::string_view, 3> kUserFoldersAlways{"Videos", "Templates", "Public"};

// A user-dirs.dirs file is a few hundred bytes; more is not such a file.
constexpr std::size_t kUserDirsFileLimit = 64 * 1024;

std::string withoutTrailingSlashesOfFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string folderInHome(std::string_view home, std::string_view rest) {
    return (home == "/" ? std::string() : std::string(home)) + std::string(rest);
}

bool isEntryNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// NAME of "XDG_NAME_DIR", or nothing.
std::optional<std::string> userDirsEntryName(std::string_view key) {
    constexpr std::string_view prefix = "XDG_";
    constexpr std::string_view suffix = "_DIR";
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix))
        return std::nullopt;
    if (!std::ranges::all_of(key, isEntryNameCharacter)) return std::nullopt;
    return std::string(key.substr(prefix.size(), key.size() - prefix.size() - suffix.size()));
}

// The folder of a double-quoted value as a shell gives it (the text after
// "="), or nothing: a leading $HOME (or ${HOME}) is the home folder, a
// backslash keeps the next $, `, " or \ as it is, and anything else a shell
// would expand, or text after the closing quote other than a comment, makes
// the line no entry.
std::optional<std::string> userDirsFolder(std::string_view value, std::string_view home) {
    if (!value.starts_with('"')) return std::nullopt;
    value.remove_prefix(1);
    std::string text;
    bool fromHome = false;
    for (const std::string_view variable : {"${HOME}", "$HOME"}) {
        if (value.starts_with(variable)) {
            value.remove_prefix(variable.size());
            fromHome = true;
            break;
        }
    }
    bool closed = false;
    while (!value.empty()) {
        const char c = value.front();
        value.remove_prefix(1);
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '$' || c == '`') return std::nullopt;
        if (c == '\\' && !value.empty() &&
            std::string_view("$`\"\\").find(value.front()) != std::string_view::npos) {
            text += value.front();
            value.remove_prefix(1);
            continue;
        }
        text += c;
    }
    if (!closed) return std::nullopt;
    const auto rest = value.find_first_not_of(" \t");
    if (rest != std::string_view::npos && value[rest] != '#') return std::nullopt;
    if (fromHome) {
        if (!text.empty() && !text.starts_with('/')) return std::nullopt;
        text = folderInHome(home, text);
        if (text.empty()) text = "/";
    } else if (!text.starts_with('/')) {
        return std::nullopt;
    }
    return withoutTrailingSlashesOfFolder(std::filesystem::path(text).lexically_normal().string());
}

}  // namespace

std::map<std::string, std::string> UserFolders::entries(std::string_view text, std::string_view home) {
    std::map<std::string, std::string> found;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos || line[start] == '#') continue;
        line.remove_prefix(start);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const auto name = userDirsEntryName(line.substr(0, equals));
        if (!name) continue;
        if (auto folder = userDirsFolder(line.substr(equals + 1), home)) found[*name] = std::move(*folder);
    }
    return found;
}

std::map<std::string, std::string> UserFolders::named(const std::string& home, const std::string& configHome,
                                                      const ReadFile& read) {
    const std::string base = withoutTrailingSlashesOfFolder(home);
    const auto text =
        read ? read(withoutTrailingSlashesOfFolder(configHome) + "/user-dirs.dirs") : std::nullopt;
    auto found = entries(text.value_or(std::string()), base);
    for (const auto& [name, folder] : kEnglishUserFolders)
        found.try_emplace(std::string(name), folderInHome(base, "/" + std::string(folder)));
    return found;
}

std::vector<std::string> UserFolders::of(const std::string& home, const std::string& configHome,
                                         const ReadFile& read) {
    const std::string base = withoutTrailingSlashesOfFolder(home);
    std::set<std::string> folders;
    for (auto& [name, folder] : named(home, configHome, read)) folders.insert(std::move(folder));
    for (const auto folder : kUserFoldersAlways)
        folders.insert(folderInHome(base, "/" + std::string(folder)));
    folders.erase(base);
    folders.erase("/");
    return {folders.begin(), folders.end()};
}

std::optional<std::string> UserFolders::readFile(const std::string& path) {
    try {
        return readBounded(path, kUserDirsFileLimit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> UserFolders::system(const std::string& home) {
    return of(home, XDGFolders::ofProcess(home).config, readFile);
}

}  // namespace velmora
