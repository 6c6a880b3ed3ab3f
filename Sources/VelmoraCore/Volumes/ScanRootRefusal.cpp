/*
 * Builds the refusals a scan root can meet, pairing a kind with its user sentence. The constructor
 * is private, so a new refusal comes from a factory and its kind, volume and text stay in step.
 * Equality looks at kind, root and volume, not at the message.
 */
#include "Volumes/ScanRootRefusal.hpp"

namespace velmora {

ScanRootRefusal::ScanRootRefusal(Kind kind, std::string root, std::string volume, const std::string& message)
    : std::runtime_error(message), kind_(kind), root_(std::move(root)), volume_(std::move(volume)) {}

// The volume name opens the sentence: "Vault" gives "Vault is a Time Machine backup. ...".
ScanRootRefusal ScanRootRefusal::timeMachine(const std::string& root, const std::string& volume) {
    return ScanRootRefusal(Kind::timeMachine, root, volume,
                           volume + " is a Time Machine backup. Velmora does not scan backups.");
}

ScanRootRefusal ScanRootRefusal::backupStore(const std::string& root) {
    return ScanRootRefusal(Kind::backupStore, root, "",
                           "That folder is inside a Time Machine backup. Velmora does not scan backups.");
}

ScanRootRefusal ScanRootRefusal::otherUsersHome(const std::string& root) {
    return ScanRootRefusal(Kind::otherUsersHome, root, "",
                           "That folder is in another user's home folder. Velmora only reads yours.");
}

ScanRootRefusal ScanRootRefusal::uncheckedVolume(const std::string& root, const std::string& volume) {
    return ScanRootRefusal(
        Kind::uncheckedVolume, root, volume,
        "Could not check this drive (" + volume + ") for Time Machine backups, so Velmora does not scan it.");
}

}  // namespace velmora
