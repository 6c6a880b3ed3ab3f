#include "Platform/PlatformPathRules.hpp"

namespace velmora {

namespace {

// Flatpak applications stand for application bundles: the system
// installation's "app" folder for /Applications, ~/.var/app for the
// containers of Library/Containers.
void addFlatpakApplications(PlatformPathRules& rules) {
    rules.sharedApplicationFolders = {"/var/lib/flatpak/app"};
    rules.flatpakSystemInstallation = "/var/lib/flatpak";
    rules.flatpakUserInstallation = "flatpak";
    rules.flatpakAppDataFolder = ".var/app";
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
    addFlatpakApplications(rules);
    return rules;
}

}  // namespace

const PlatformPathRules& PlatformPathRules::system() {
    static const PlatformPathRules rules = linuxRules();
    return rules;
}

const PlatformPathRules& PlatformPathRules::macOS() {
    static const PlatformPathRules rules{{"/var", "/tmp", "/etc"}};
    return rules;
}

}  // namespace velmora
