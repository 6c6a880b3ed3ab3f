// The user's own folders as the desktop names them, in the user's language:
// the XDG_<NAME>_DIR entries of $XDG_CONFIG_HOME/user-dirs.dirs, read as
// xdg-user-dir reads them (it has a shell read the file, and GLib and Qt
// take the same lines): one entry a line, XDG_<NAME>_DIR="$HOME/<folder>"
// or "/<absolute folder>", quoted or not, "#" comments, the last entry of a
// name counting. A standard folder the file does not name (the file
// missing, unreadable or malformed) is its English default, and ~/Videos,
// ~/Templates and ~/Public count always.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class UserFolders {
public:
    // The text of a file; nothing when it is missing or cannot be read.
    using ReadFile = std::function<std::optional<std::string>(const std::string& path)>;

    // The entries of a user-dirs.dirs text: NAME (DOCUMENTS, PICTURES, …) to
    // its folder as a shell reads the value (quoted or not, $HOME expanded
    // to `home`), without a trailing "/". Lines that are no such entry, and
    // values that are no absolute folder or that a shell would expand
    // further (another variable, a command), are passed over.
    static std::map<std::string, std::string> entries(std::string_view text, std::string_view home);

    // Each standard NAME (DESKTOP, DOCUMENTS, DOWNLOAD, MUSIC, PICTURES,
    // PUBLICSHARE, TEMPLATES, VIDEOS) with its folder: the file's entry, else
    // the English default; other names the file holds are kept too.
    static std::map<std::string, std::string> named(const std::string& home, const std::string& configHome,
                                                    const ReadFile& read);
    // A user-dirs.dirs file read from disk, as system() reads it.
    static std::optional<std::string> readFile(const std::string& path);

    // The user's folders: the file's entries and the defaults described
    // above, without the home folder itself and "/" (a desktop folder that is
    // the home folder names no folder of its own), sorted, each once.
    static std::vector<std::string> of(const std::string& home, const std::string& configHome,
                                       const ReadFile& read);
    // of() for the home folder with this process's $XDG_CONFIG_HOME (when
    // absolute, else ~/.config), the file read from disk.
    static std::vector<std::string> system(const std::string& home);
};

}  // namespace velmora
