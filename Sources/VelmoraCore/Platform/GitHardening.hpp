// What every git child process runs with: configuration overrides that turn off
// hooks, pagers, helpers, signing and anything else that could run a program
// from a repository's or user's configuration, and an environment without the
// variables that would redirect git.
#pragma once

#include <string>
#include <vector>

#include "Platform/ChildProcess.hpp"

namespace velmora::GitHardening {

// True when the executable's last path component is exactly "git" (a bare
// "git" too): the rule by which every git child gets the hardening.
bool isGit(const std::string& executable);

// "-c" and one setting, for each of the overrides, in order.
const std::vector<std::string>& arguments();

// Variables removed from git's environment.
const std::vector<std::string>& scrubbedKeys();

// Removes the scrubbed and GIT_CONFIG_KEY_/GIT_CONFIG_VALUE_ variables and sets
// the fixed safe values.
void apply(ProcessEnvironment& environment);

}  // namespace velmora::GitHardening
