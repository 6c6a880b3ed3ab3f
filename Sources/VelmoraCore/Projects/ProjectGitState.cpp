// Derived values of a project's git state.
#include "Projects/ProjectGitState.hpp"

namespace velmora {

// Builds the state of a repository that could not be checked, and derives yes/no answers and
// labels from the stored fields. The reason text alone marks a state as unverified; its counts
// then hold just defaults, so `labels` returns before looking at them.
ProjectGitState ProjectGitState::unverified(std::string reason, std::vector<std::string> unsafeConfig) {
    ProjectGitState state;
    state.unverifiedReason = std::move(reason);
    state.unsafeConfig = std::move(unsafeConfig);
    return state;
}

bool ProjectGitState::isNotPushed() const {
    return isVerified() && hasRemote && branch.has_value() && !upstream.has_value();
}

bool ProjectGitState::isClean() const {
    return isVerified() && changes == 0 && ahead == 0 && hasRemote &&
           !(branch.has_value() && !upstream.has_value());
}

std::vector<ProjectGitLabel> ProjectGitState::labels() const {
    if (unverifiedReason) return {ProjectGitLabel::unverified()};
    std::vector<ProjectGitLabel> result;
    if (changes > 0) result.push_back(ProjectGitLabel::changes(changes));
    // An ahead count takes precedence over a missing upstream, so "unpushed" and "not pushed"
    // never appear together.
    if (ahead > 0) {
        result.push_back(ProjectGitLabel::unpushed(ahead));
    } else if (hasRemote && branch && !upstream) {
        result.push_back(ProjectGitLabel::notPushed());
    }
    if (hasRemote) {
        // Two changes and three commits ahead give two labels; "clean" appears only when nothing
        // else was added.
        if (result.empty()) result.push_back(ProjectGitLabel::clean());
        return result;
    }
    // Without a remote this copy is the only one: never "clean".
    result.push_back(ProjectGitLabel::noRemote());
    return result;
}

}  // namespace velmora
