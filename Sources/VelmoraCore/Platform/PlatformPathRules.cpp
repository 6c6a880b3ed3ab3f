#include "Platform/PlatformPathRules.hpp"

namespace velmora {

namespace {

// Docker Desktop for Linux keeps its machine, sockets and disk image under
// ~/.docker/desktop; the macOS places stay after them.
PlatformPathRules::DockerDesktopPlaces linuxDockerDesktop() {
    PlatformPathRules::DockerDesktopPlaces places;
    places.containerFolders.insert(places.containerFolders.begin(), ".docker/desktop");
    places.sockets.insert(places.sockets.begin(), ".docker/desktop/docker.sock");
    places.machineFolders.insert(places.machineFolders.begin(), ".docker/desktop/vms");
    return places;
}

using Place = PlatformPathRules::ToolPlace;
using Base = PlatformPathRules::ToolPlace::Base;

std::optional<Place> home(std::string path) {
    return Place{Base::home, std::move(path)};
}

// The developer tools' places on Linux: XDG base folders where the Mac has
// Library folders, Homebrew's Linux prefix, and no place for what only the
// Mac has (Xcode, pnpm's Library store, LM Studio's app caches, OrbStack).
PlatformPathRules::ToolPlaces linuxToolPlaces() {
    auto places = PlatformPathRules::ToolPlaces::macOS();
    places.xcode.assign(places.xcode.size(), std::nullopt);
    places.node = {home(".npm/_cacache"), Place{Base::cache, "yarn"}, std::nullopt,
                   Place{Base::data, "pnpm/store"}};
    places.homebrew = {Place{Base::cache, "Homebrew"},
                       Place{Base::absolute, "/home/linuxbrew/.linuxbrew/var/cache"}};
    places.ideCaches = {Place{Base::cache, "JetBrains"}, Place{Base::config, "Code"}};
    places.claudeMCPLogs = Place{Base::cache, "claude-cli-nodejs"};
    places.cursorSupport = Place{Base::config, "Cursor"};
    places.codeSupport = Place{Base::config, "Code"};
    places.lmStudioAppCaches.assign(places.lmStudioAppCaches.size(), std::nullopt);
    places.orbStackImage = std::nullopt;
    return places;
}

// Flatpak applications stand for application bundles: the system
// installation's "app" folder for /Applications, ~/.var/app for the
// containers of Library/Containers.
void addFlatpakApplications(PlatformPathRules& rules) {
    rules.sharedApplicationFolders = {"/var/lib/flatpak/app"};
    rules.flatpakSystemInstallation = "/var/lib/flatpak";
    rules.flatpakUserInstallation = "flatpak";
    rules.flatpakAppDataFolder = ".var/app";
}

// What Linux never reclaims beyond the folders above: what lies in /var,
// /srv and /opt belongs to services and packages; other users' home folders;
// the user's keys; the home folder's own top-level folders; the Trash.
void addNeverReclaimed(PlatformPathRules& rules) {
    for (const char* folder : {"/var", "/srv", "/opt"}) rules.systemFolders.emplace_back(folder);
    rules.homeTopLevelFolders = {".config", ".local",    ".local/share", ".cache",
                                 "Videos",  "Templates", "Public"};
    rules.homeKeyFolders = {"Library/Keychains", ".ssh", ".gnupg", ".local/share/keyrings"};
    rules.homeKeyFoldersReason = "Your keys and keyrings";
    rules.otherUsersHomes = true;
    rules.otherUsersHomesRoot = "/root";
    rules.trashFolders = true;
}

// "/.Trash-" followed by digits and `tail` somewhere in the text.
bool holdsUidTrash(std::string_view probe, std::string_view tail) {
    constexpr std::string_view head = "/.Trash-";
    for (auto at = probe.find(head); at != std::string_view::npos; at = probe.find(head, at + 1)) {
        auto rest = probe.substr(at + head.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits > 0 && rest.substr(digits).starts_with(tail)) return true;
    }
    return false;
}

// Whether the path with one "/" added (after its trailing ones are dropped)
// holds `marker`, which ends in "/", without making that text: the marker lies
// inside the path, or ends at the added "/".
bool holdsWithSlash(std::string_view trimmed, std::string_view marker) {
    return trimmed.find(marker) != std::string_view::npos ||
           trimmed.ends_with(marker.substr(0, marker.size() - 1));
}

// holdsUidTrash(trimmed + "/", "/") without making that text.
bool holdsUidTrashWithSlash(std::string_view trimmed) {
    constexpr std::string_view head = "/.Trash-";
    for (auto at = trimmed.find(head); at != std::string_view::npos; at = trimmed.find(head, at + 1)) {
        const auto rest = trimmed.substr(at + head.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits > 0 && (digits == rest.size() || rest[digits] == '/')) return true;
    }
    return false;
}

PlatformPathRules linuxRules() {
    PlatformPathRules rules{{},
                            {"/Users", "/home"},
                            {{"/Volumes", false}, {"/media", true}, {"/run/media", true}, {"/mnt", false}}};
    for (const char* folder : {"/etc", "/boot", "/lib", "/lib32", "/lib64", "/libx32", "/proc", "/sys",
                               "/dev", "/run", "/snap", "/var/lib", "/var/cache/apt"}) {
        rules.systemFolders.emplace_back(folder);
    }
    rules.systemFolderExceptions = {"/run/media"};
    rules.systemFolderReason = "A system folder";
    rules.freedesktopTrash = true;
    rules.mediaFolders.push_back({"home", "Pictures"});
    rules.mediaFolders.push_back({"home", "Videos"});
    for (const char* folder : {"/home", "/root", "/srv", "/mnt", "/media", "/run/media", "/tmp", "/var"}) {
        rules.topLevelFolders.emplace_back(folder);
    }
    rules.rootChildrenAreTopLevel = true;
    rules.dockerDesktop = linuxDockerDesktop();
    rules.tools = linuxToolPlaces();
    rules.drivesAreMountPoints = true;
    addFlatpakApplications(rules);
    addNeverReclaimed(rules);
    return rules;
}

}  // namespace

std::string PlatformPathRules::ToolPlace::in(const XDGFolders& folders) const {
    const auto under = [this](const std::string& folder) {
        return (folder.ends_with('/') ? folder : folder + "/") + path;
    };
    switch (base) {
        case Base::home:
            return under(folders.home);
        case Base::cache:
            return under(folders.cache);
        case Base::config:
            return under(folders.config);
        case Base::data:
            return under(folders.data);
        case Base::absolute:
            break;
    }
    return path;
}

PlatformPathRules::ToolPlaces PlatformPathRules::ToolPlaces::macOS() {
    ToolPlaces places;
    for (const char* folder :
         {"Xcode/DerivedData", "Xcode/Archives", "Xcode/iOS DeviceSupport", "Xcode/watchOS DeviceSupport",
          "Xcode/tvOS DeviceSupport", "CoreSimulator/Caches", "CoreSimulator/Devices"}) {
        places.xcode.push_back(home(std::string("Library/Developer/") + folder));
    }
    places.node = {home(".npm/_cacache"), home("Library/Caches/Yarn"), home("Library/pnpm/store"),
                   home(".local/share/pnpm/store")};
    places.homebrew = {home("Library/Caches/Homebrew"), Place{Base::absolute, "/opt/homebrew/var/cache"}};
    places.cargoGo = {home(".cargo/registry"), home(".cargo/git"), home("go/pkg/mod")};
    places.gradleMaven = {home(".gradle/caches"), home(".gradle/daemon"), home(".m2/repository")};
    places.ideCaches = {home("Library/Caches/JetBrains"), home("Library/Application Support/Code")};
    places.claudeMCPLogs = home("Library/Caches/claude-cli-nodejs");
    places.cursorSupport = home("Library/Application Support/Cursor");
    places.codeSupport = home("Library/Application Support/Code");
    places.lmStudioAppCaches = {home("Library/Caches/LM Studio"),
                                home("Library/Caches/ai.elementlabs.lmstudio")};
    places.orbStackImage = home("Library/Group Containers/HUAQ24HBR6.dev.orbstack/data/data.img");
    return places;
}

bool PlatformPathRules::isInTrash(std::string_view path) const {
    const std::string probe = std::string(path) + "/";
    if (probe.find("/.Trash/") != std::string::npos || probe.find("/.Trashes/") != std::string::npos)
        return true;
    return freedesktopTrash &&
           (probe.find("/Trash/files/") != std::string::npos || holdsUidTrash(probe, "/files/"));
}

bool PlatformPathRules::isAtOrInTrash(std::string_view path) const {
    // The checks read the path as if it ended in exactly one "/".
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // Every Trash folder's name holds "Trash": one look rules most paths out.
    if (path.find("Trash") == std::string_view::npos) return false;
    for (std::string_view folder : {"/.Trash/", "/.Trashes/"}) {
        if (holdsWithSlash(path, folder)) return true;
    }
    if (!freedesktopTrash) return false;
    // The home trash ($XDG_DATA_HOME/Trash) and a volume's .Trash-<uid>.
    return path.ends_with("/.local/share/Trash") || holdsWithSlash(path, "/Trash/files/") ||
           holdsWithSlash(path, "/Trash/info/") || holdsUidTrashWithSlash(path);
}

const PlatformPathRules& PlatformPathRules::system() {
    static const PlatformPathRules rules = linuxRules();
    return rules;
}

const PlatformPathRules& PlatformPathRules::macOS() {
    static const PlatformPathRules rules{{"/var", "/tmp", "/etc"}};
    return rules;
}

}  // namespace velmora
