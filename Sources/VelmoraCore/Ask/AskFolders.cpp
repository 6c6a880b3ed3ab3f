/*
 * Builds the tables that map a folder word to a place, one with fixed Mac folders and one from a
 * Linux user's own settings. Both hold folders in the typed form, with "~" for home, and find
 * reads either of them. On Linux the Mac-only names are entered without a folder, so they stay
 * known words.
 */
#include "Ask/AskFolders.hpp"

#include <array>
#include <utility>

#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

// The names of folders only a Mac has, with the way people write them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kMacOnlyFolders{{
    {"library", "Library"},
    {"applications", "Applications"},
    {"application support", "Application Support"},
    {"developer", "Developer"},
    {"home developer", "Developer"},
    {"deriveddata", "DerivedData"},
    {"icloud drive", "iCloud Drive"},
}};

// The user-dirs.dirs name behind each of the user's own folders.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kUserFolderNames{{
    {"downloads", "DOWNLOAD"},
    {"desktop", "DESKTOP"},
    {"documents", "DOCUMENTS"},
    {"movies", "VIDEOS"},
    {"pictures", "PICTURES"},
    {"music", "MUSIC"},
}};

// A folder as a question types it: "~/rest" under the home folder, "~" for
// the home folder itself, else as it is.
std::string folderAsTyped(const std::string& folder, const std::string& home) {
    if (folder == home) return "~";
    // With the home /home/u, "/home/u/Docs" becomes "~/Docs", while "/home/user2" stays as it is
    // because no slash follows the prefix. The size test keeps an empty home from turning every
    // absolute path into a "~" path.
    if (home.size() > 1 && folder.starts_with(home) && folder.size() > home.size() &&
        folder[home.size()] == '/')
        return "~" + folder.substr(home.size());
    return folder;
}

}  // namespace

std::optional<AskFolders::Entry> AskFolders::find(std::string_view name) const {
    const auto found = folders.find(name);
    // Nothing means an unknown word; an entry without a folder means a known word with no such
    // place here. Callers must keep the two apart.
    if (found == folders.end()) return std::nullopt;
    return Entry{found->first, found->second};
}

std::string AskFolders::shownName(std::string_view name) {
    for (const auto& [key, shown] : kMacOnlyFolders)
        if (key == name) return std::string(shown);
    // Names outside the Mac-only list come back unchanged, so "downloads" stays in lower case.
    return std::string(name);
}

const AskFolders& AskFolders::macOS() {
    static const AskFolders table{{
        {"downloads", "~/Downloads"},
        {"desktop", "~/Desktop"},
        {"documents", "~/Documents"},
        {"movies", "~/Movies"},
        {"pictures", "~/Pictures"},
        {"music", "~/Music"},
        {"public", "~/Public"},
        {"home", "~"},
        {"caches", "~/Library/Caches"},
        {"library", "~/Library"},
        {"applications", "/Applications"},
        {"application support", "~/Library/Application Support"},
        {"developer", "~/Library/Developer"},
        {"home developer", "~/Developer"},
        {"deriveddata", "~/Library/Developer/Xcode/DerivedData"},
        {"icloud drive", "~/Library/Mobile Documents/com~apple~CloudDocs"},
    }};
    return table;
}

AskFolders AskFolders::linux(const XDGFolders& xdg, const UserFolders::ReadFile& read) {
    AskFolders table;
    const auto named = UserFolders::named(xdg.home, xdg.config, read);
    for (const auto& [name, entry] : kUserFolderNames) {
        // A name that user-dirs.dirs does not supply gets no entry at all, so find reports it as
        // unknown.
        const auto found = named.find(std::string(entry));
        if (found != named.end())
            table.folders.emplace(std::string(name), folderAsTyped(found->second, xdg.home));
    }
    if (const auto found = named.find("PUBLICSHARE"); found != named.end())
        table.folders.emplace("public", folderAsTyped(found->second, xdg.home));
    table.folders.emplace("home", "~");
    table.folders.emplace("caches", folderAsTyped(xdg.cache, xdg.home));
    for (const auto& [name, shown] : kMacOnlyFolders) table.folders.emplace(std::string(name), std::nullopt);
    return table;
}

AskFolders AskFolders::system() {
    // Read anew on each call, unlike the macOS table, which is built once and shared.
    const std::string home = HomeFolder::path();
    return linux(XDGFolders::ofProcess(home), UserFolders::readFile);
}

}  // namespace velmora
