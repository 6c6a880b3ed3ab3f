// Parsers of git's NUL-terminated machine-readable output: the worktree list,
// the version 2 status with branch headers and the staged index listing. They
// are pure: no file access, no git run, no failure. Records git would not
// write are passed over, and bytes that are not UTF-8 are repaired first, so
// paths and reasons that hold blanks or line feeds stay whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Worktrees/GitStatusReport.hpp"
#include "Worktrees/GitWorktreeEntry.hpp"

namespace velmora::GitPorcelain {

// `worktree list --porcelain -z`: the entries in git's order, the main one first.
std::vector<GitWorktreeEntry> worktrees(std::string_view bytes);

// `status --porcelain=v2 --branch -z` with any untracked-files option.
GitStatusReport status(std::string_view bytes);

// `ls-files --stage -z`: the paths of the submodule entries (mode 160000), in
// order, once per stage they occur at.
std::vector<std::string> gitlinks(std::string_view bytes);

}  // namespace velmora::GitPorcelain
