// The three orders of the projects list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct ProjectSort {
    enum class Case { buildOutput, lastCommit, size };
    Case value = Case::buildOutput;

    static constexpr std::array<Case, 3> allCases{Case::buildOutput, Case::lastCommit, Case::size};
    // Nothing for any text but a case's own name.
    static std::optional<ProjectSort> fromRawValue(std::string_view text);
    std::string rawValue() const;
    std::string title() const;

    bool operator==(const ProjectSort&) const = default;
};

}  // namespace velmora
