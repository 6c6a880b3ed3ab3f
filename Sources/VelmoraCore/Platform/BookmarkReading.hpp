// Reads the file path stored in bookmark data (the Mac's saved references to
// files, as the login-items store keeps them) without resolving it against
// the disk. Linux has no bookmark format, so this system's reader can read
// none: every bookmark counts as unreadable and its item is passed over.
// Tests pass readers of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class BookmarkReading {
public:
    virtual ~BookmarkReading() = default;
    // The stored path, or nothing when the bookmark cannot be read.
    virtual std::optional<std::string> storedPath(std::string_view bookmark) const = 0;

    // The reader of the running system.
    static const BookmarkReading& system();
};

}  // namespace velmora
