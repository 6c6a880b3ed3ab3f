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

// The length of "$HOME" or "${HOME}" at the start of `text`, or 0 when the
// "$" begins anything else (another variable, a command).
std::size_t homeVariableLength(std::string_view text) {
    if (text.starts_with("${HOME}")) return 7;
    if (!text.starts_with("$HOME")) return 0;
    return text.size() > 5 && isEntryNameCharacter(text[5]) ? 0 : 5;
}

// Whether what follows a value's unquoted blank leaves the assignment a
// shell's own: nothing, or a comment (more words would run a command that
// takes the value for itself only).
bool endsTheLine(std::string_view rest) {
    const auto next = rest.find_first_not_of(" \t");
    return next == std::string_view::npos || rest[next] == '#';
}

// An entry's value (the text after "=") read as the shell that xdg-user-dir
// sources the file with reads it: double-quoted, single-quoted and unquoted
// parts joined into one word, $HOME (or ${HOME}) the home folder wherever it
// stands outside single quotes and a leading "~" too, a backslash keeping
// the character after it (inside double quotes only before $, `, " or \).
class ShellValue {
public:
    ShellValue(std::string_view value, std::string_view home)
        : value_(value), home_(home == "/" ? std::string_view() : home) {}

    // The word, or nothing for a value a shell would expand further, that
    // leaves a quote open, or that goes on after a blank with more than a
    // comment (the line then sets nothing in the shell).
    std::optional<std::string> word() {
        if (value_ == "~" || value_.starts_with("~/")) {
            text_ = home_;
            value_.remove_prefix(1);
        }
        while (!value_.empty() && !ended_) {
            if (!step()) return std::nullopt;
        }
        if (quote_ != Quote::none) return std::nullopt;
        return std::move(text_);
    }

private:
    enum class Quote { none, single, doubled };

    bool step() {
        const char c = value_.front();
        if (quote_ != Quote::single && c == '$') return expandHome();
        if (quote_ != Quote::single && c == '`') return false;
        value_.remove_prefix(1);
        if (quote_ == Quote::single) {
            if (c == '\'')
                quote_ = Quote::none;
            else
                text_ += c;
            return true;
        }
        if (quote_ == Quote::doubled) return doubleQuoted(c);
        return unquoted(c);
    }
    bool expandHome() {
        const auto length = homeVariableLength(value_);
        text_ += home_;
        value_.remove_prefix(length);
        return length > 0;
    }
    bool doubleQuoted(char c) {
        if (c == '"') {
            quote_ = Quote::none;
        } else if (c == '\\' && !value_.empty() &&
                   std::string_view("$`\"\\").find(value_.front()) != std::string_view::npos) {
            keepNext();
        } else {
            text_ += c;
        }
        return true;
    }
    bool unquoted(char c) {
        if (c == '"' || c == '\'') {
            quote_ = c == '"' ? Quote::doubled : Quote::single;
        } else if (c == '\\') {
            if (value_.empty()) return false;
            keepNext();
        } else if (c == ' ' || c == '\t') {
            ended_ = true;
            return endsTheLine(value_);
        } else if (std::string_view(";&|<>()").find(c) != std::string_view::npos) {
            return false;
        } else {
            text_ += c;
        }
        return true;
    }
    void keepNext() {
        text_ += value_.front();
        value_.remove_prefix(1);
    }

    std::string_view value_;
    std::string_view home_;
    std::string text_;
    Quote quote_ = Quote::none;
    bool ended_ = false;
};

// The absolute folder of an entry's value, or nothing.
std::optional<std::string> userDirsFolder(std::string_view value, std::string_view home) {
    auto text = ShellValue(value, home).word();
    if (!text || !text->starts_with('/')) return std::nullopt;
    return withoutTrailingSlashesOfFolder(std::filesystem::path(*text).lexically_normal().string());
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
