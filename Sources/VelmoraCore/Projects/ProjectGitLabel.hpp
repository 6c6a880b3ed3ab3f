// The short labels the projects page shows for a repository's git state,
// each with a one-sentence help text.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct ProjectGitLabel {
    // In display order.
    enum class Kind { clean, changes, unpushed, notPushed, noRemote, unverified };
    Kind kind = Kind::clean;
    std::int64_t count = 0;  // for `changes` and `unpushed`

    static ProjectGitLabel clean() { return {Kind::clean, 0}; }
    static ProjectGitLabel changes(std::int64_t n) { return {Kind::changes, n}; }
    static ProjectGitLabel unpushed(std::int64_t n) { return {Kind::unpushed, n}; }
    static ProjectGitLabel notPushed() { return {Kind::notPushed, 0}; }
    static ProjectGitLabel noRemote() { return {Kind::noRemote, 0}; }
    static ProjectGitLabel unverified() { return {Kind::unverified, 0}; }

    // Fixed texts are looked up in the string table; counted ones are built
    // from the number and the English word.
    std::string text() const;
    std::string help() const;

    bool operator==(const ProjectGitLabel&) const = default;
    auto operator<=>(const ProjectGitLabel&) const = default;
};

}  // namespace velmora
