// What git says about one code project's repository, and the labels the
// projects page shows for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Projects/ProjectGitLabel.hpp"

namespace velmora {

struct ProjectGitState {
    std::optional<std::string> branch;    // absent when HEAD is detached
    std::optional<std::string> upstream;  // absent without a tracking branch
    std::int64_t changes = 0;
    std::int64_t ahead = 0;
    bool hasRemote = false;
    // A fixed English sentence when the repository could not be checked.
    std::optional<std::string> unverifiedReason;
    std::vector<std::string> unsafeConfig;

    static ProjectGitState unverified(std::string reason, std::vector<std::string> unsafeConfig);

    bool isVerified() const { return !unverifiedReason.has_value(); }
    bool isNotPushed() const;
    bool isClean() const;
    std::vector<ProjectGitLabel> labels() const;

    bool operator==(const ProjectGitState&) const = default;
};

}  // namespace velmora
