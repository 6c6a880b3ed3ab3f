// The sentence of an application that cannot be removed without an
// administrator (a Flatpak application of the system installation): the
// application-removal planner's refusal, and the reason a plan built from an
// application selector leaves such an application out.
#pragma once

#include <string>

#include "Model/PlatformWords.hpp"

namespace velmora::AdminPasswordText {

// "Needs an admin password: remove it in Finder.", with the words of `words`.
std::string needsAdmin(const PlatformWords& words = PlatformWords::system());

}  // namespace velmora::AdminPasswordText
