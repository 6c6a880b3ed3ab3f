/*
 * Takes XDG_DATA_HOME only when it begins with a slash, else the default below home, and strips
 * trailing slashes from whichever was chosen.
 */
#include "Platform/XDGDataHome.hpp"

#include <cstdlib>

namespace velmora {

std::string xdgDataHome(const std::string& home) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base = dataHome != nullptr && dataHome[0] == '/'
                           ? std::string(dataHome)
                           : (home == "/" ? "" : home) + "/.local/share";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

}  // namespace velmora
