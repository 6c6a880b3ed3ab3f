// The state of one working tree, as `git status --porcelain=v2 --branch -z`
// reports it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct GitStatusReport {
    std::optional<std::string> head;      // absent before the first commit
    std::optional<std::string> branch;    // short name; absent when detached
    std::optional<std::string> upstream;  // as in origin/main
    std::optional<int64_t> ahead;
    std::optional<int64_t> behind;
    // One line per changed, unmerged or untracked path in git's order: the two
    // status letters, a space and the path ("?? " and the path when untracked).
    std::vector<std::string> changes;

    // An upstream is named but git could not count against it: its branch is gone.
    bool upstreamGone() const { return upstream.has_value() && !ahead.has_value(); }

    bool operator==(const GitStatusReport&) const = default;
};

}  // namespace velmora
