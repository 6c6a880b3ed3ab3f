// Paths that the rules treat differently per operating system. The rules keep
// the macOS values as data; this table says what the running system does with
// them, and tests inject the macOS table to check the rules' own examples.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/XDGFolders.hpp"

namespace velmora {

struct PlatformPathRules {
    // Top-level folders that the system stores under /private and shows at the
    // root through a link (/var -> /private/var). Tried in this order; empty
    // where no such folding exists.
    std::vector<std::string> privateFoldedPrefixes;

    // Folders that hold the users' home folders, one level down.
    std::vector<std::string> usersFolders{"/Users"};

    // Where removable drives are mounted: `folder` + "/" + name, or with
    // `perUser`, `folder` + "/" + user + "/" + name.
    struct DriveFolder {
        std::string folder;
        bool perUser = false;
        bool operator==(const DriveFolder&) const = default;
    };
    std::vector<DriveFolder> driveFolders{{"/Volumes", false}};

    // Folders of the operating system that are never reclaimed, nor anything
    // inside them, except what lies in one of the exceptions.
    std::vector<std::string> systemFolders{"/System",         "/usr",           "/bin",  "/sbin",
                                           "/private/var/db", "/Library/Apple", "/cores"};
    std::vector<std::string> systemFolderExceptions{};
    // The reason shown for them (English; looked up when shown).
    std::string systemFolderReason = "A macOS system folder";

    // Folders that are never reclaimed themselves; what lies inside them may be.
    // Each per-user drive folder's user folders count as well.
    std::vector<std::string> topLevelFolders{"/",
                                             "/Applications",
                                             "/Library",
                                             "/Users",
                                             "/Volumes",
                                             "/private",
                                             "/private/var",
                                             "/private/etc",
                                             "/private/tmp",
                                             "/opt",
                                             "/opt/homebrew",
                                             "/usr/local"};
    // Whether whatever lies directly below "/" is never reclaimed either,
    // whatever its name (a system whose root holds no user folders); the
    // never-reclaimed rules of plans apply it, the listing rules do not.
    bool rootChildrenAreTopLevel = false;

    // Whether the freedesktop.org Trash folders (".../Trash/files/",
    // ".../.Trash-<uid>/files/") count as Trash beside ".Trash" and ".Trashes".
    bool freedesktopTrash = false;
    // Names of the folders of backup stores (Time Machine's): what lies in
    // one, and the folder itself, is kept out of large-file lists. None where
    // no such store exists.
    std::vector<std::string> backupStores{"Backups.backupdb"};

    // The media folders of a user: anything below users-folder/<user>/<name>
    // counts as a media master (camera originals, footage). Pairs of the
    // users folder's name and the media folder's name, compared exactly.
    struct MediaFolder {
        std::string users;
        std::string name;
        bool operator==(const MediaFolder&) const = default;
    };
    std::vector<MediaFolder> mediaFolders{{"Users", "Pictures"}, {"Users", "Movies"}};

    // Docker Desktop's places under the home folder, each list tried in
    // order: the folders that hold its machine and sockets (a socket whose
    // real path lies inside one is its own), its own sockets (the first that
    // exists is the one a prune names), and the folders of its virtual
    // machines, each holding "<machine>/data/Docker.raw".
    struct DockerDesktopPlaces {
        std::vector<std::string> containerFolders{"Library/Containers/com.docker.docker"};
        std::vector<std::string> sockets{".docker/run/docker.sock"};
        std::vector<std::string> machineFolders{"Library/Containers/com.docker.docker/Data/vms"};
        bool operator==(const DockerDesktopPlaces&) const = default;
    };
    DockerDesktopPlaces dockerDesktop{};

    // Where the developer tools keep the caches and folders the detectors
    // look at: a path relative to one of the user's base folders (or an
    // absolute one), or no place where the tool keeps no such thing on this
    // system. The lists follow each detector's rows in order.
    struct ToolPlace {
        enum class Base { home, cache, config, data, absolute };
        Base base = Base::home;
        std::string path;
        // The place's path among the user's folders.
        std::string in(const XDGFolders& folders) const;
        bool operator==(const ToolPlace&) const = default;
    };
    using ToolRows = std::vector<std::optional<ToolPlace>>;
    struct ToolPlaces {
        ToolRows xcode;  // DerivedData, Archives, three DeviceSupport folders, simulator caches and devices
        ToolRows node;   // npm's cache, Yarn's, pnpm's two stores
        ToolRows homebrew;     // its download cache, its prefix's cache
        ToolRows cargoGo;      // Cargo's registry and git checkouts, Go's module cache
        ToolRows gradleMaven;  // Gradle's caches and daemons, Maven's repository
        ToolRows ideCaches;    // the JetBrains caches (each entry), VS Code's folder (its three caches)
        std::optional<ToolPlace> claudeMCPLogs;  // Claude Code's MCP server logs
        std::optional<ToolPlace> cursorSupport;  // Cursor's application folder
        std::optional<ToolPlace> codeSupport;    // VS Code's application folder
        ToolRows lmStudioAppCaches;
        std::optional<ToolPlace> orbStackImage;  // OrbStack's disk image
        bool operator==(const ToolPlaces&) const = default;

        // The places on macOS.
        static ToolPlaces macOS();
    };
    ToolPlaces tools = ToolPlaces::macOS();
    // Whether a drive counts as mounted only while its folder is a mount
    // point (an unmounted drive's folder stays behind, empty); else while
    // its folder exists.
    bool drivesAreMountPoints = false;

    // ---- Applications installed as Flatpak apps ---------------------------
    // Folders of applications installed for every user, read by a quick scan
    // beside the home folder and open to agents' scans.
    std::vector<std::string> sharedApplicationFolders{"/Applications"};
    // Flatpak installations whose "app/<id>" folders count as application
    // bundles: the system-wide installation, and the user's installation as
    // a folder below the data home ($XDG_DATA_HOME, default ~/.local/share).
    // Empty where Flatpak applications are not applications.
    std::string flatpakSystemInstallation{};
    std::string flatpakUserInstallation{};
    // The folder below the home folder whose "<id>" folders hold each Flatpak
    // application's data (the counterpart of Library/Containers).
    std::string flatpakAppDataFolder{};

    // --- What is never reclaimed besides the system and top-level folders ---
    // Folders of the home folder (relative paths) that are never reclaimed
    // themselves, beside the rules' fixed list (Library, Documents, …).
    std::vector<std::string> homeTopLevelFolders{};
    // Folders of the home folder that hold the user's keys: never reclaimed,
    // nor anything inside them, with the reason below.
    std::vector<std::string> homeKeyFolders{"Library/Keychains"};
    std::string homeKeyFoldersReason = "Your keychains";
    // The reason for a folder that holds one of them where it really is.
    std::string homeKeyFoldersHolderReason = "A folder that holds your keychains";
    // Whether another user's home folder (one level below a users folder)
    // and what lies inside it are never reclaimed; the user's own home
    // folder is "/root" for root, which is refused for anyone else.
    bool otherUsersHomes = false;
    std::string otherUsersHomesRoot{};
    // Whether a Trash folder and what lies inside it are never reclaimed (a
    // move would trash it again and break its way back).
    bool trashFolders = false;

    // Whether the path lies in a Trash, the one test every caller makes: it
    // holds "/.Trash/" or "/.Trashes/", or with freedesktopTrash
    // "/Trash/files/" or "/.Trash-<uid>/files/" (plain, case-sensitive). The
    // Trash folders themselves do not count; trailing slashes are ignored.
    bool isInTrash(std::string_view path) const;
    // Whether the path is a Trash folder itself or lies inside one (its
    // "files" and "info" folders included).
    bool isAtOrInTrash(std::string_view path) const;
    // Whether the path is or lies in a folder named by backupStores.
    bool isInBackupStore(std::string_view path) const;

    // The same two tests in SQL, for queries that leave those paths out: the
    // conditions on the column `path`, joined with AND, hold exactly where
    // isInTrash (or isInBackupStore) is false, for paths without a trailing
    // "/". The macOS table gives the conditions the filter query fixes:
    // "instr(path, '/.Trash/') = 0", "instr(path, '/.Trashes/') = 0", and
    // "instr(path, '/Backups.backupdb') = 0", which also leaves out a name
    // that merely begins with the store's name.
    std::vector<std::string> notInTrashSQL() const;
    std::vector<std::string> notInBackupStoreSQL() const;
    // Folders whose files a filter search never lists nor counts, beside the
    // system folders and the user's key folders: the macOS system's own
    // folders and stores, in the query's order. None on Linux.
    std::vector<std::string> filterExcludedFolders{"/System",
                                                   "/usr",
                                                   "/bin",
                                                   "/sbin",
                                                   "/private/var/db",
                                                   "/private/var/vm",
                                                   "/Library/Apple",
                                                   "/cores",
                                                   "/.Spotlight-V100",
                                                   "/.fseventsd",
                                                   "/.MobileBackups",
                                                   "/Volumes/.timemachine"};

    bool operator==(const PlatformPathRules&) const = default;

    // The table of the running system (Linux: no folding; /home beside
    // /Users; drives under /media/<user>, /run/media/<user> and /mnt too;
    // ~/Pictures and ~/Videos under /home as media folders; Docker Desktop
    // for Linux's places under ~/.docker/desktop before the macOS ones; the
    // developer tools' XDG places; drives mounted only on a mount point;
    // Flatpak installations as applications).
    static const PlatformPathRules& system();
    // The macOS table, for checking rules written against macOS paths.
    static const PlatformPathRules& macOS();
};

}  // namespace velmora
