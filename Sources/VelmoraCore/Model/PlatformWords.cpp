#include "Model/PlatformWords.hpp"

#include <cctype>

namespace velmora {

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether `word` stands at `at` in `text` with no letter or digit joined to it.
bool standsAt(std::string_view text, std::size_t at, std::string_view word) {
    if (text.compare(at, word.size(), word) != 0) return false;
    if (at > 0 && isWordChar(text[at - 1]) && isWordChar(word.front())) return false;
    const std::size_t end = at + word.size();
    return end >= text.size() || !isWordChar(text[end]) || !isWordChar(word.back());
}

PlatformWords linuxWords() {
    return PlatformWords{{
        // Date Added is the file's birth time here, which a copy or a move from another disk renews.
        {"(Finder's Date Added)", "(the file's birth time)"},
        {"Moving or copying a file counts as an addition on the day it moved.",
         "Copying a file, or moving it from another disk, counts as an addition on the day it arrived; a "
         "move "
         "within one disk keeps its date."},
        // An application's data folder goes to the Trash here, and nothing is synced by the system.
        {"'s data is unrecoverable from this Mac. Documents, settings, and signed-in sessions stored in its "
         "Container/Application Support will be lost. iCloud-synced content is unaffected.",
         "'s data sends it to the Trash: documents, settings, and signed-in sessions stored in its data "
         "folder are "
         "lost once the Trash is emptied."},
        // A failed on-device model call: Linux has no system model, so the
        // only failure is having none; the others name no Apple system.
        {"Apple Intelligence is busy.", "The on-device model is busy."},
        {"Blocked by Apple Intelligence safety rules.", "Blocked by the on-device model's safety rules."},
        {"Apple Intelligence declined.", "The on-device model declined."},
        {"macOS is still preparing the Apple Intelligence model.", "This computer has no on-device model."},
        {"Apple Intelligence could not answer:", "The on-device model could not answer:"},
        {"Needs macOS 26 on Apple Silicon.", "This computer has no on-device model."},
        {"Apple Intelligence", "an on-device model"},
        // System Data: on Linux only a Mac's disk, or folders copied from
        // one, hold these; the Mac that made them is another machine.
        // Duplicates: blocks a copy holds beyond what its extents count are
        // allocated past the file's end here (fallocate --keep-size), and go
        // with the file; no snapshot holds them.
        {"Frees now. Time Machine local snapshots hold {} more until macOS thins them.",
         "Frees now, and {} more allocated past the file's end goes with it."},
        {"Frees {} now. Time Machine local snapshots hold {} more until macOS thins them, usually within a "
         "day.",
         "Frees {} now, and {} more allocated past the files' ends goes with them."},
        {"Time Machine local snapshots still hold {} of these copies. That space frees once macOS thins the "
         "snapshots, usually within a day.",
         "{} of these copies is allocated past the files' ends and goes with them."},
        {"+{} after snapshots thin", "+{} past the files' ends"},
        {"+{} later", "+{} past the end"},
        {"Time Machine local snapshots", "Local snapshots from a Mac"},
        {"Local snapshots Time Machine keeps before backing up. macOS thins these automatically when disk "
         "fills.",
         "Local snapshots a Mac's Time Machine kept on this disk. Only that Mac thins them; Linux leaves "
         "them "
         "as they are."},
        {"Reusable scratch data macOS rebuilds on demand. Safe to clear; will be regenerated.",
         "Reusable scratch data of a Mac's system. Safe to clear; that Mac rebuilds it on demand."},
        {"Per-user scratch space under /private/var/folders. Cleared on reboot by macOS itself.",
         "A Mac's per-user scratch space under /private/var/folders. That Mac clears it when it restarts."},
        {"Backups of iPhones / iPads synced via Finder.", "Backups of iPhones / iPads that a Mac synced."},
        {"Virtual memory swap and sleep image. Managed by macOS; clears on reboot.",
         "A Mac's virtual memory swap and sleep image. That Mac manages them; they clear when it restarts."},
        {"this Mac", "this computer"},
        {"This Mac", "This computer"},
        {"your Mac", "your computer"},
        {"Your Mac", "Your computer"},
        {"my Mac", "my computer"},
        {"My Mac", "My computer"},
        {"a Mac", "a computer"},
        {"the Mac", "the computer"},
        // An application the user cannot remove (a system-wide Flatpak
        // application) is removed where software is managed.
        {"remove it in Finder.", "remove it with your software manager."},
        // The Unused section: no Screen Time, and Ctrl stands for Command.
        {"per Spotlight, launch log or Screen Time", "per Desktop search or launch log"},
        {"(\u2318[)", "(Ctrl+[)"},
        // Docker's command line is looked for where Linux installs it.
        {"and in Docker.app.", "and in /usr/local/bin and /usr/bin."},
        // Duplicates: a replaced copy is put back from Velmora, not from the file manager.
        {"Finder's own Put Back", "The file manager's own restore"},
        // Disk figures follow df, not a file manager: used and free are df's,
        // and root's reserve is named, since it is neither.
        {"Matches Finder.", "Used and free match df; blocks reserved for the administrator are neither."},
        {"Used is total minus available capacity for important usage, as Finder shows it; purgeable is an "
         "estimate.",
         "Used and free are df's figures at the sample's taken_at, not a reading now; blocks reserved for "
         "the "
         "administrator are neither, and nothing is purgeable."},
        {"Used is total minus available capacity for important usage, as Finder shows it.",
         "Used and free are df's figures at each sample's time, not a reading now; blocks reserved for the "
         "administrator are neither."},
        {"measured like Finder",
         "measured like df (blocks reserved for the administrator are neither used nor free)"},
        {"the Finder", "the file manager"},
        {"Finder", "the file manager"},
        {"Spotlight", "Desktop search"},
        {"Keychain error", "Keyring error"},
        // Claude has no Linux desktop application to hand questions to.
        {"Connect Claude, Cursor or VS Code", "Connect Cursor or VS Code"},
        {"the Keychain", "the keyring"},
        {"Keychain", "the keyring"},
        {"menu bar", "tray"},
        {"Menu bar", "Tray"},
        {"Menu Bar", "Tray"},
        {"startup disk", "system disk"},
        {"Startup disk", "System disk"},
        // The file-system event history is our own change journal here, and
        // nothing needs Full Disk Access.
        {"the macOS FSEvents history", "Velmora's change journal"},
        {" with its Full Disk Access", ""},
        // Linux has no privacy layer that blocks reads: EPERM comes from an
        // immutable file, a security module or a FUSE file system.
        {"Blocked by macOS privacy (Full Disk Access)", "No permission"},
        {" need Full Disk Access. Grant it in System Settings > Privacy & Security, then refresh.",
         " cannot be read without permission to open their folder."},
        {" without Full Disk Access", " (no permission)"},
        // No privacy protection keeps a scan of the user's own files out.
        {" may miss folders protected by macOS privacy and", ""},
        {"macOS bundle identifier", "App id"},
        {"macOS", "Linux"},
        // The system's Flatpak applications stand where /Applications does for
        // agents' scans; the desktop's Quick Scan texts name the home folder alone.
        {"home folder plus /Applications",
         "home folder plus, when it exists, /var/lib/flatpak/app with the system's Flatpak apps"},
        {"the home folder and /Applications",
         "the home folder and /var/lib/flatpak/app (the system's Flatpak apps)"},
        {" and /Applications", ""},
        {" plus /Applications", ""},
        // A source the run could not read: Linux has no Full Disk Access to grant.
        {"needs Full Disk Access", "cannot be read"},
        {"Full Disk Access", "No access"},
        {"Shift moves the end edge and Option the start edge",
         "Shift moves the end edge and Alt the start edge"},
        // Duplicates: clones need a file system that makes them, and no Time Machine.
        {"the kept file's APFS volume.", "the kept file's volume, on a file system that can make clones."},
        {"Time Machine sees each replaced file as new and backs it up once more.",
         "Backup tools see each replaced file as new and back it up once more."},
        {"read from APFS, not their size; blocks a Time Machine local snapshot still holds free only once "
         "macOS "
         "thins the snapshots.",
         "read from the file system, not their size."},
        {"read from APFS", "read from the file system"},
        // A replacement carries extended attributes and the modification time; no birth time is set.
        {"with its name, permissions, tags and dates,",
         "with its name, permissions, extended attributes and modification time,"},
        {"already APFS clones", "already clones"},
        {"are APFS clones", "are clones"},
        {"an APFS clone", "a clone"},
        {"Backups such as Time Machine see", "Backup tools see"},
        // A Flatpak application's data folder (~/.var/app/<id>) stands for its container,
        // and its Flatpak id for its bundle id.
        {" keeps in its container and Application Support go too.", " keeps in its data folder go too."},
        {"matched by bundle id only", "matched by app id only"},
        {"Its bundle id is too short", "Its app id is too short"},
        {"Container", "App data"},
        // What an AI client and a model are told of applications: a Flatpak
        // application and its data folder, named by its Flatpak id.
        {"its bundle plus data sprawl (Containers, Application Support, Caches, Logs, HTTPStorages, WebKit)",
         "its Flatpak installation plus its data folder (~/.var/app/<id>)"},
        {"counting each app bundle plus its data in ~/Library.", "counting each app plus its data folder."},
        {"bundle plus data in ~/Library.", "the app plus its data folder."},
        {"(bundle plus its data in ~/Library)", "(the app plus its data folder)"},
        {"app:<bundleId>", "app:<appId>"},
        {"com.tinyspeck.slackmacgap", "com.slack.Slack"},
        {"annotated bundleId on", "annotated app id on"},
        {"app bundle id", "app id"},
        {"bundle ids", "app ids"},
        {"Bundle ids", "App ids"},
        {"bundle id", "app id"},
        {"Bundle id", "App id"},
        // Facilities Linux lacks are not named: Xcode and its simulators, the
        // Mac's backups, its Library folders.
        {"(Time Machine snapshots, iOS backups, caches, logs, temp folders, swap, Trash)",
         "(caches, logs, temp folders, swap, Trash)"},
        {"(Docker, Xcode, Node,", "(Docker, Node,"},
        {"(Xcode, Docker, Node,", "(Docker, Node,"},
        {"(e.g. dev-cache:Xcode)", "(e.g. dev-cache:Docker)"},
        {"(for example ~/Library/Developer)", "(for example ~/.cache)"},
        {"for example ~/Library.", "for example ~/.cache."},
        // Unused items on Linux: no simulators or device backups, and neither
        // applications nor documents are proposed (no record of their use).
        {"build folders of inactive git repos, old simulator runtimes and devices, Docker images no "
         "container "
         "uses, apps not launched in months, downloads and documents never opened, old iOS backups, stale "
         "git "
         "worktrees",
         "build folders of inactive git repos, Docker images no container uses, stale git worktrees"},
        // velmora-mcp launches the app except from a CMake build folder.
        {"except from a .build folder", "except from a CMake build folder"},
        // Files are previewed inside Velmora.
        {"Quick Look", "Preview"},
        // The welcome guide's command sits in the window's primary menu (and the tray's), not a menu bar.
        {"Velmora > Welcome Guide", "Welcome Guide in Velmora's menu"},
    }};
}

}  // namespace

std::string PlatformWords::adapt(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const auto& [mac, word] : replacements) {
            if (standsAt(text, i, mac)) {
                // A sentence that begins with the replaced word keeps its capital.
                const bool sentenceStart = out.empty() || out.ends_with(". ") || out.ends_with("\n");
                std::string piece = word;
                if (sentenceStart && std::isupper(static_cast<unsigned char>(mac.front())) != 0 && !piece.empty()) {
                    piece.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(piece.front())));
                }
                out += piece;
                i += mac.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

const PlatformWords& PlatformWords::system() {
    static const PlatformWords words = linuxWords();
    return words;
}

const PlatformWords& PlatformWords::macOS() {
    static const PlatformWords words{};
    return words;
}

}  // namespace velmora
