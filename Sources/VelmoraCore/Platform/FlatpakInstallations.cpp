/*
 * Builds the installation paths once from the rules, then answers questions about other paths by
 * comparing text alone. Lookups go through the installations in order and match whole path
 * components, so a folder whose name merely begins like an installation does not count. The ids
 * and folders that lookups return are views into the caller's path, which must outlive them.
 */
#include "Platform/FlatpakInstallations.hpp"

#include <algorithm>

#include "Platform/HomeFolder.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace {

// The size test keeps "/" itself from becoming empty.
std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The root folder is dropped before joining, so "/" and "x" give "/x" and not "//x".
std::string joined(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "" : folder) + "/" + name;
}

constexpr std::string_view kApps = "/app/";

// The length of "<installation>/app/" when the path continues past it; 0
// otherwise. Allocates nothing: it runs for every record of a walk.
std::size_t appsPrefixLength(std::string_view path, const FlatpakInstallation& installation) {
    // With "/var/lib/flatpak" this is 16 + 5 = 21, the index where the id starts. The length is
    // never below 5, which leaves 0 free to mean no match, and a path ending right at "/app/" gets
    // 0.
    const std::size_t length = installation.path.size() + kApps.size();
    if (path.size() <= length || !path.starts_with(installation.path)) return 0;
    return path.substr(installation.path.size()).starts_with(kApps) ? length : 0;
}

}  // namespace

std::string FlatpakInstallation::desktopFile(std::string_view id) const {
    return path + "/exports/share/applications/" + std::string(id) + ".desktop";
}

std::vector<std::string> FlatpakInstallation::iconThemes(std::string_view id) const {
    // The order matters to a caller that takes the first match: the shared export comes before the
    // application's own.
    return {path + "/exports/share/icons/hicolor",
            appsFolder() + "/" + std::string(id) + "/current/active/export/share/icons/hicolor"};
}

FlatpakInstallations FlatpakInstallations::make(const PlatformPathRules& rules, const std::string& home,
                                                const std::string& dataHome) {
    FlatpakInstallations places;
    if (!rules.flatpakSystemInstallation.empty()) {
        // Trailing slashes must go, as the prefix test expects "/app/" directly after the stored
        // path.
        places.installations.push_back({trimmed(rules.flatpakSystemInstallation), false});
    }
    if (!rules.flatpakUserInstallation.empty()) {
        places.installations.push_back({joined(trimmed(dataHome), rules.flatpakUserInstallation), true});
    }
    if (!rules.flatpakAppDataFolder.empty()) {
        places.appDataFolder = joined(trimmed(home), rules.flatpakAppDataFolder);
        // Slashes on both sides make the marker match whole components only.
        places.dataMarker_ = "/" + rules.flatpakAppDataFolder + "/";
    }
    return places;
}

FlatpakInstallations FlatpakInstallations::forHome(const std::string& home, const PlatformPathRules& rules) {
    return make(rules, home, XDGFolders::ofProcess(trimmed(home)).data);
}

FlatpakInstallations FlatpakInstallations::system() {
    return forHome(HomeFolder::path());
}

bool FlatpakInstallations::hasIdShape(std::string_view name) {
    return name.size() > 1 && name.front() != '.' && name.find('.') != std::string_view::npos;
}

std::optional<FlatpakInstallations::App> FlatpakInstallations::app(std::string_view path) const {
    for (const auto& installation : installations) {
        const std::size_t start = appsPrefixLength(path, installation);
        if (start == 0) continue;
        // Without a further slash, find() gives npos and the minimum turns it into the path's end,
        // so the application folder itself is also recognised.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view id = path.substr(start, end - start);
        // A name without the shape of an id ends the search at the first installation that holds
        // the path; later ones are not tried.
        if (!hasIdShape(id)) return std::nullopt;
        return App{path.substr(0, end), id, path.substr(0, installation.path.size()), installation.user};
    }
    return std::nullopt;
}

bool FlatpakInstallations::isInsideAppsFolder(std::string_view path) const {
    for (const auto& installation : installations) {
        if (appsPrefixLength(path, installation) > 0) return true;
    }
    return false;
}

const FlatpakInstallation* FlatpakInstallations::user() const {
    for (const auto& installation : installations) {
        // The pointer leads into the vector, so it is valid only while this value lives and its
        // installations stay unchanged.
        if (installation.user) return &installation;
    }
    return nullptr;
}

std::optional<std::string_view> FlatpakInstallations::dataFolderId(std::string_view path) const {
    if (dataMarker_.empty()) return std::nullopt;
    const auto at = path.find(dataMarker_);
    if (at == std::string_view::npos) return std::nullopt;
    auto id = path.substr(at + dataMarker_.size());
    // For "/home/u/.var/app/org.x.Y/cache", with the marker "/.var/app/", this leaves "org.x.Y";
    // with no slash left, the whole rest is the id.
    id = id.substr(0, id.find('/'));
    if (!hasIdShape(id)) return std::nullopt;
    return id;
}

std::string FlatpakInstallations::dataFolder(std::string_view id) const {
    if (appDataFolder.empty()) return {};
    return appDataFolder + "/" + std::string(id);
}

}  // namespace velmora
