// The last gate before chosen build folders go into a reclaim plan: every
// folder is checked again on disk and with git, and either approved or
// refused with one short sentence. Nothing is removed here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

class ProjectBuildRecheck {
public:
    struct Request {
        std::string root;    // the project root as the scan recorded it
        std::string folder;  // one build folder of that project
        bool operator==(const Request&) const = default;
    };
    struct Refusal {
        std::string path;
        std::string reason;
        bool operator==(const Refusal&) const = default;
    };
    struct Result {
        std::vector<std::string> approved;
        std::vector<Refusal> refused;
        bool operator==(const Result&) const = default;
    };

    explicit ProjectBuildRecheck(UnusedEnvironment env,
                                 std::function<bool(const std::string&)> isSymlink = &isSymbolicLink);

    // The entry itself is a symbolic link (not followed); false when it
    // cannot be read.
    static bool isSymbolicLink(const std::string& path);

    // `gitMarkerDirs`: the folders holding a ".git" entry by the scan index,
    // ascending. Never fails: every problem is a refusal.
    Result check(const std::vector<Request>& requests, const std::vector<std::string>& gitMarkerDirs) const;

private:
    UnusedEnvironment env_;
    std::function<bool(const std::string&)> isSymlink_;
};

}  // namespace velmora
