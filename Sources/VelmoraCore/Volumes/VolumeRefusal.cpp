/*
 * Supplies the title and explanation for a refused volume, chosen by its kind. Texts that mention
 * this Mac or the startup disk pass through words.adapt() to fit the platform; the others are
 * returned as written.
 */
#include "Volumes/VolumeRefusal.hpp"

namespace velmora {

std::string VolumeRefusal::title(const PlatformWords& words) const {
    switch (kind) {
        case Kind::timeMachine:
            return "Time Machine backup";
        case Kind::unchecked:
            return "Could not check";
        case Kind::network:
            return "Network drive";
        case Kind::startupDisk:
            return words.adapt("Startup disk");
    }
    return {};
}

std::string VolumeRefusal::detail(const PlatformWords& words) const {
    switch (kind) {
        case Kind::timeMachine:
            // The label completes the last sentence: with the signal backupFolders it ends
            // "Detected by dated backup folders." A new label must therefore read well after "by"
            // and carry no full stop.
            return "Velmora never reads Time Machine backups: they hold other users' files and every past "
                   "version. "
                   "Detected by " +
                   (signal ? label(*signal) : std::string()) + ".";
        case Kind::unchecked:
            return "Could not check this drive for Time Machine backups, so Velmora does not scan it.";
        case Kind::network:
            return words.adapt(
                "Network drives cannot be scanned in this version. Scan a folder on this Mac or a "
                "connected disk "
                "instead.");
        case Kind::startupDisk:
            return words.adapt("Quick Scan covers your startup disk.");
    }
    return {};
}

}  // namespace velmora
