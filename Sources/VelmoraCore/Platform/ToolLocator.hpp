// Finds developer tools (brew, npm, docker, ollama, go ...) by their plain
// names on the login shell's PATH and in the folders package managers install
// into, and builds the PATH a tool is started with. A value without mutable
// state: every function may be called from any thread at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ToolLocator {
    using LoginPath = std::function<std::vector<std::string>()>;
    using IsExecutable = std::function<bool(const std::string&)>;
    using ListDirectory = std::function<std::vector<std::string>(const std::string&)>;

    std::string home;             // per-user folders are built from this path
    LoginPath loginPath;          // the folders of the login-shell PATH
    IsExecutable isExecutable;    // whether a path names an executable regular file
    ListDirectory listDirectory;  // entry names of a folder, empty when unreadable

    ToolLocator(std::string home, LoginPath loginPath, IsExecutable isExecutable,
                ListDirectory listDirectory = defaultListDirectory);

    // A locator with per-user folders below `home`, the captured login-shell
    // PATH and the real file system.
    static ToolLocator forHome(std::string home);
    // forHome with the user's home folder as it is now (never cached, so a
    // run that was given another home folder looks there).
    static ToolLocator system();

    // Exists, is a regular file (after following links) and the current user may run it.
    static bool isExecutableFile(const std::string& path);
    static std::vector<std::string> defaultListDirectory(const std::string& folder);

    // The first executable of that name in searchDirectories(); nothing for a
    // name that is not plain or is found nowhere.
    std::optional<std::string> resolve(std::string_view name) const;
    // An absolute executable that passes the test as it is, else the search
    // result for its last path component.
    std::optional<std::string> executable(std::string_view command) const;
    static std::string toolName(std::string_view executablePath);

    // Login folders then common folders, cleaned and without duplicates.
    std::vector<std::string> searchDirectories() const;
    std::vector<std::string> commonDirectories() const;
    // The bin folders of installed nvm Node versions, newest first.
    std::vector<std::string> nvmBinDirectories() const;
    // The PATH value for starting the executable (a full path or a plain name).
    std::string environmentPATH(std::string_view executable) const;

    // 1 to 64 ASCII letters, digits, "-", "_" or ".", and neither "." nor "..".
    static bool isPlainName(std::string_view name);
    // Numeric comparison of v-prefixed dotted versions ("v20.3.0" > "v8.9.4").
    static bool versionIsNewer(std::string_view a, std::string_view b);
};

}  // namespace velmora
