// The folders a question can name by a word ("documents", "caches folder")
// and where each one is on the running system: the Mac's folders in the macOS
// table, the user's own folders (user-dirs.dirs, in the user's language) and
// the XDG cache folder on Linux, and no folder at all for a name only a Mac
// has ("library", "icloud drive"). Tests pass the macOS table to check the
// phrases against their source form.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/UserFolders.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

struct AskFolders {
    // A name the table knows and its folder as a question would type it
    // ("~/Downloads", "/Applications"); none where this system has no such folder.
    struct Entry {
        std::string name;
        std::optional<std::string> folder;
        bool operator==(const Entry&) const = default;
    };

    // Each name with its folder, or none (see Entry).
    std::map<std::string, std::optional<std::string>, std::less<>> folders;

    // The entry of a name, or nothing when the table does not know the name.
    std::optional<Entry> find(std::string_view name) const;

    // The folder's own name as people write it ("iCloud Drive", "Library").
    static std::string shownName(std::string_view name);

    // The Mac's folders.
    static const AskFolders& macOS();
    // The folders of a Linux home with these XDG folders, user-dirs.dirs read through `read`.
    static AskFolders linux(const XDGFolders& xdg, const UserFolders::ReadFile& read);
    // The folders of the running system (Linux), read now from this
    // process's home folder and environment.
    static AskFolders system();
};

}  // namespace velmora
