// Texts of the project git labels.
#include "Projects/ProjectGitLabel.hpp"

#include <fmt/format.h>

#include "Model/L10n.hpp"

namespace velmora {

// Gives each label kind its short text and its help sentence. Both switches cover the whole enum,
// so a new kind needs a case in each; otherwise it falls through to the empty string.
std::string ProjectGitLabel::text() const {
    switch (kind) {
        case Kind::clean: return L10n::tr("Clean");
        // Only a count of exactly 1 takes the singular: 1 gives "1 change", 3 gives "3 changes".
        case Kind::changes: return count == 1 ? std::string("1 change") : fmt::format("{} changes", count);
        // "unpushed" reads the same for one commit and for many, so no singular is needed.
        case Kind::unpushed: return fmt::format("{} unpushed", count);
        case Kind::notPushed: return L10n::tr("Not pushed");
        case Kind::noRemote: return L10n::tr("No remote");
        case Kind::unverified: return L10n::tr("Unverified");
    }
    return {};
}

std::string ProjectGitLabel::help() const {
    switch (kind) {
        case Kind::clean: return L10n::tr("Committed and pushed");
        case Kind::changes: return L10n::tr("Uncommitted changes stay. Only build folders go.");
        case Kind::unpushed: return L10n::tr("Commits not on the remote yet. They stay.");
        case Kind::notPushed: return L10n::tr("This branch was never pushed. It stays.");
        case Kind::noRemote: return L10n::tr("No remote: this copy is the only one.");
        case Kind::unverified: return L10n::tr("Not checked, so nothing is offered.");
    }
    return {};
}

}  // namespace velmora
