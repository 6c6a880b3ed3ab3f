// The hidden relaunch check.
#include "Services/Update/UpdateRelaunch.hpp"

#include <filesystem>

namespace velmora {

bool UpdateRelaunch::detect(const UserDefaults& defaults, Date /*now*/) {
    try {
        if (defaults.contains(hiddenAtKey)) defaults.remove(hiddenAtKey);
        if (defaults.contains(hiddenBuildKey)) defaults.remove(hiddenBuildKey);
    } catch (const std::filesystem::filesystem_error&) {
        // An unwritable defaults file leaves the keys; they decide nothing here.
    }
    launchedHidden = false;
    return false;
}

}  // namespace velmora
