// One build folder of a code project (dependency or compiler output) and what
// may be done with it. Only a `freeable` folder is ever offered for removal.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace velmora {

struct ProjectBuildFolder {
    // What git and the open-file check said of the folder.
    struct Status {
        enum class Kind { inUse, pending, freeable, tracked, unchecked };
        Kind kind = Kind::pending;
        // For `inUse`: one description per process, "name (pid)".
        std::vector<std::string> holders;
        // For `tracked`: whether git tracks files in the folder; a folder that
        // git neither ignores nor tracks (untracked work) is kept as well.
        bool holdsTrackedFiles = true;

        static Status inUse(std::vector<std::string> holders) { return {Kind::inUse, std::move(holders)}; }
        static Status pending() { return {Kind::pending, {}}; }
        static Status freeable() { return {Kind::freeable, {}}; }
        static Status tracked() { return {Kind::tracked, {}}; }
        static Status notIgnored() { return {Kind::tracked, {}, false}; }
        static Status unchecked() { return {Kind::unchecked, {}}; }

        bool operator==(const Status&) const = default;
    };

    std::string path;
    std::int64_t bytes = 0;
    Status status;

    const std::string& id() const { return path; }
    std::string name() const;
    bool isFreeable() const { return status.kind == Status::Kind::freeable; }
    // The part of the path after the root and its slash, or the folder's
    // name when the path does not lie below the root.
    std::string relative(const std::string& root) const;

    bool operator==(const ProjectBuildFolder&) const = default;
};

}  // namespace velmora
