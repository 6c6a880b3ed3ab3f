// Names and titles of the project sorts.
#include "Projects/ProjectSort.hpp"

#include "Model/L10n.hpp"

namespace velmora {

// Matches against rawValue() itself, so reading and writing share one spelling. The match is
// exact: "size" is found, "Size" is not.
std::optional<ProjectSort> ProjectSort::fromRawValue(std::string_view text) {
    for (const auto sort : allCases) {
        if (ProjectSort{sort}.rawValue() == text) return ProjectSort{sort};
    }
    return std::nullopt;
}

std::string ProjectSort::rawValue() const {
    switch (value) {
        case Case::buildOutput: return "buildOutput";
        case Case::lastCommit: return "lastCommit";
        case Case::size: return "size";
    }
    return {};
}

// The title is translated text for display; only rawValue() can be read back by fromRawValue.
std::string ProjectSort::title() const {
    switch (value) {
        case Case::buildOutput: return L10n::tr("Build output");
        case Case::lastCommit: return L10n::tr("Last commit");
        case Case::size: return L10n::tr("Size");
    }
    return {};
}

}  // namespace velmora
