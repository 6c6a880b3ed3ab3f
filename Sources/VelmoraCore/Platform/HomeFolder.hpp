// The current user's home folder, as the platform defines it: $HOME when it is
// set and absolute, otherwise the password database entry of the real user.
#pragma once

#include <string>

namespace velmora {

class HomeFolder {
public:
    // The home folder path without a trailing slash (except for "/" itself).
    static std::string path();
};

}  // namespace velmora
