// The user's data home of the XDG base directories: $XDG_DATA_HOME when it is
// an absolute path, else ~/.local/share.
#pragma once

#include <string>

namespace velmora {

// Without a trailing "/"; read from the environment at each call.
std::string xdgDataHome(const std::string& home);

}  // namespace velmora
