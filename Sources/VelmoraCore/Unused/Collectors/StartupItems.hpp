// What starts by itself at login: launchd jobs (the user's launch agents, the
// shared launch agents and daemons) and the login items of the system's
// login-items store. The application collector asks it whether an
// application starts by itself; the app-removal planner reads an
// application's login items through `loginItemPaths`. Everything is read
// through the unused file system with a byte limit; a file that cannot be
// read or decoded is passed over, so nothing here fails.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/BookmarkReading.hpp"
#include "Platform/PropertyList.hpp"
#include "Platform/UnusedFileSystem.hpp"

namespace velmora {

struct StartupItems {
    struct Entry {
        std::vector<std::string> programPaths;  // what the item starts
        std::set<std::string> bundleIds;        // launchd labels and associated bundle ids
        std::string detail;  // "Starts at login", "Runs a background service", "Opens at login"
        std::string source;  // "LaunchAgents", "LaunchDaemons" or "Login Items"

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

    // The login-items store below the home folder.
    static constexpr std::string_view loginItemsStore =
        "/Library/Application Support/com.apple.backgroundtaskmanagementagent/backgrounditems.btm";

    // The launchd folders (the home folder's launch agents, then the shared
    // agents and daemons), then the login-items store.
    static StartupItems read(const std::string& home, const UnusedFileSystem& fs,
                             const BookmarkReading& bookmarks = BookmarkReading::system());

    // One launchd job's dictionary; nothing when it names neither a program
    // nor an owner. `folder` gives the entry's source (its last component).
    static std::optional<Entry> launchdEntry(const PropertyListNode& job, bool isDaemon,
                                             const std::string& folder);

    // The paths of the bookmarks in the login-items store's bytes, in order,
    // duplicates kept: every raw-data object (or "NS.data" of a dictionary
    // object) of its "$objects" list that begins with "book", read by
    // `bookmarks`; a bookmark it cannot read is passed over. Bytes that are no
    // such property list give an empty list.
    static std::vector<std::string> loginItemPaths(
        std::string_view bytes, const BookmarkReading& bookmarks = BookmarkReading::system());

    // The first entry that names the bundle id or starts a program at or
    // inside the bundle path.
    std::optional<Entry> reference(const std::string& bundleId, const std::string& bundlePath) const;
};

}  // namespace velmora
