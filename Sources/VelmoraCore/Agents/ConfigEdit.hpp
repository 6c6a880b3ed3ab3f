// One reviewed change of an AI client's configuration file: the exact bytes
// before and after, the file really written (links resolved), its backup
// location and the line diff the user reviews before anything is written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Agents/DiffLine.hpp"

namespace velmora {

class ConfigFileSystem;

struct ConfigEdit {
    std::filesystem::path url;        // the file as the client names it
    std::filesystem::path targetURL;  // the file really written
    std::optional<std::string> before;
    std::string after;

    // targetURL is the resolved target of url, or url when it cannot be resolved.
    static ConfigEdit make(std::filesystem::path url, std::optional<std::string> before, std::string after,
                           const ConfigFileSystem& fileSystem);

    std::filesystem::path backupURL() const;
    std::vector<DiffLine> diff() const;

    bool operator==(const ConfigEdit&) const = default;
};

}  // namespace velmora
