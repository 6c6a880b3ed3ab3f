// A user's home folder and the XDG base folders beside it, under which tools
// keep their caches, configuration and data. A variable counts only when it
// holds an absolute path (as the XDG base directory rules say); otherwise the
// folder is the home folder's default (~/.cache, ~/.config, ~/.local/share).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora {

struct XDGFolders {
    std::string home;
    std::string cache;   // $XDG_CACHE_HOME
    std::string config;  // $XDG_CONFIG_HOME
    std::string data;    // $XDG_DATA_HOME

    // A variable's value, nothing when it is not set.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    static XDGFolders of(const std::string& home, const Lookup& lookup);
    // From an environment map (a detector environment's variables).
    static XDGFolders of(const std::string& home, const std::map<std::string, std::string>& variables);
    // From this process's environment.
    static XDGFolders ofProcess(const std::string& home);

    bool operator==(const XDGFolders&) const = default;
};

}  // namespace velmora
