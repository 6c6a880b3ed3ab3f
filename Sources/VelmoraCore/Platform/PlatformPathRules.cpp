#include "Platform/PlatformPathRules.hpp"

namespace velmora {

namespace {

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

PlatformPathRules linuxRules() {
    PlatformPathRules rules{
        {}, {"/Users", "/home"}, {{"/Volumes", false}, {"/media", true}, {"/run/media", true}, {"/mnt", false}}};
    for (const char* folder : {"/etc", "/boot", "/lib", "/lib32", "/lib64", "/libx32", "/proc", "/sys", "/dev",
                               "/run", "/snap", "/var/lib", "/var/cache/apt"}) {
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
    addNeverReclaimed(rules);
    return rules;
}

}  // namespace

bool PlatformPathRules::isInTrash(std::string_view path) const {
    const std::string probe = std::string(path) + "/";
    if (probe.find("/.Trash/") != std::string::npos || probe.find("/.Trashes/") != std::string::npos)
        return true;
    return freedesktopTrash &&
           (probe.find("/Trash/files/") != std::string::npos || holdsUidTrash(probe, "/files/"));
}

bool PlatformPathRules::isAtOrInTrash(std::string_view path) const {
    std::string probe(path);
    while (probe.size() > 1 && probe.back() == '/') probe.pop_back();
    probe += "/";
    for (std::string_view folder : {"/.Trash/", "/.Trashes/"}) {
        if (probe.find(folder) != std::string::npos) return true;
    }
    if (!freedesktopTrash) return false;
    // The home trash ($XDG_DATA_HOME/Trash) and a volume's .Trash-<uid>.
    return probe.ends_with("/.local/share/Trash/") || probe.find("/Trash/files/") != std::string::npos ||
           probe.find("/Trash/info/") != std::string::npos || holdsUidTrash(probe, "/");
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
