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
    // One thing, as the refusal reads it: "<reason> is never reclaimed by Velmora."
    rules.homeKeyFoldersReason = "Your key and keyring store";
    rules.homeKeyFoldersHolderReason = "A folder that holds your key and keyring store";
    rules.otherUsersHomes = true;
    rules.otherUsersHomesRoot = "/root";
    rules.trashFolders = true;
}

// Whether `trimmed` (a path without trailing "/") holds `marker`, which ends
// in "/": inside the path, or, with `orAtEnd`, also at its end as if one "/"
// followed (the folder the marker names itself). No text is made.
bool holds(std::string_view trimmed, std::string_view marker, bool orAtEnd) {
    return trimmed.find(marker) != std::string_view::npos ||
           (orAtEnd && trimmed.ends_with(marker.substr(0, marker.size() - 1)));
}

// A user id has at most ten digits (2^32 - 1), so a volume's trash is
// ".Trash-" followed by one to ten of them.
constexpr std::size_t uidDigits = 10;

// The same for "/.Trash-" followed by a user id and `tail` (which ends in "/").
bool holdsUidTrash(std::string_view trimmed, std::string_view tail, bool orAtEnd) {
    constexpr std::string_view head = "/.Trash-";
    for (auto at = trimmed.find(head); at != std::string_view::npos; at = trimmed.find(head, at + 1)) {
        const auto rest = trimmed.substr(at + head.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        const auto after = rest.substr(digits);
        if (digits > 0 && digits <= uidDigits &&
            (after.starts_with(tail) || (orAtEnd && after == tail.substr(0, tail.size() - 1)))) {
            return true;
        }
    }
    return false;
}

std::string_view withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

// The one Trash test: whether the path lies in a Trash, or with `orAtEnd` is
// also one of the Trash folders themselves.
bool holdsTrashMarker(std::string_view path, bool freedesktopTrash, bool orAtEnd) {
    path = withoutTrailingSlashes(path);
    // Every Trash folder's name holds "Trash": one look rules most paths out.
    if (path.find("Trash") == std::string_view::npos) return false;
    if (holds(path, "/.Trash/", orAtEnd) || holds(path, "/.Trashes/", orAtEnd)) return true;
    if (!freedesktopTrash) return false;
    if (holds(path, "/Trash/files/", orAtEnd) || holdsUidTrash(path, "/files/", orAtEnd)) return true;
    // The Trash folders themselves: the home trash ($XDG_DATA_HOME/Trash), a
    // trash's "info" folder, and a volume's .Trash-<uid>.
    return orAtEnd && (path.ends_with("/.local/share/Trash") || holds(path, "/Trash/info/", true) ||
                       holdsUidTrash(path, "/", true));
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
    rules.backupStores = {};
    rules.filterExcludedFolders = {};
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
    return holdsTrashMarker(path, freedesktopTrash, false);
}

bool PlatformPathRules::isAtOrInTrash(std::string_view path) const {
    return holdsTrashMarker(path, freedesktopTrash, true);
}

bool PlatformPathRules::isInBackupStore(std::string_view path) const {
    path = withoutTrailingSlashes(path);
    for (const auto& store : backupStores) {
        if (holds(path, "/" + store + "/", true)) return true;
    }
    return false;
}

std::vector<std::string> PlatformPathRules::notInTrashSQL() const {
    std::vector<std::string> conditions{"instr(path, '/.Trash/') = 0", "instr(path, '/.Trashes/') = 0"};
    if (!freedesktopTrash) return conditions;
    conditions.emplace_back("instr(path, '/Trash/files/') = 0");
    // GLOB has no repetition: one pattern per length of the user id, read
    // only for the paths that hold "/.Trash-" at all.
    std::string uidTrash = "(instr(path, '/.Trash-') = 0 OR NOT (";
    std::string digits;
    for (std::size_t length = 1; length <= uidDigits; ++length) {
        digits += "[0-9]";
        uidTrash += (length == 1 ? "" : " OR ") + std::string("path GLOB '*/.Trash-") + digits + "/files/*'";
    }
    conditions.push_back(uidTrash + "))");
    return conditions;
}

std::vector<std::string> PlatformPathRules::notInBackupStoreSQL() const {
    std::vector<std::string> conditions;
    for (const auto& store : backupStores) conditions.push_back("instr(path, '/" + store + "') = 0");
    return conditions;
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
