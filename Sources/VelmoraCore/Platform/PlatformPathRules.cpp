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
    rules.dockerDesktop = linuxDockerDesktop();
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
