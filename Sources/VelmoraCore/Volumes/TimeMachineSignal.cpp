/*
 * Maps signals to a stable case name and to a phrase for users, and maps the name back. The two
 * texts serve different ends: rawValue() must survive a round trip through
 * timeMachineSignalFromRawValue(), while label() is not parsed here.
 */
#include "Volumes/TimeMachineSignal.hpp"

namespace velmora {

std::string rawValue(TimeMachineSignal signal) {
    switch (signal) {
        case TimeMachineSignal::backupRole:
            return "backupRole";
        case TimeMachineSignal::sidecarRole:
            return "sidecarRole";
        case TimeMachineSignal::backupDatabase:
            return "backupDatabase";
        case TimeMachineSignal::machineID:
            return "machineID";
        case TimeMachineSignal::backupFolders:
            return "backupFolders";
        case TimeMachineSignal::snapshotMount:
            return "snapshotMount";
    }
    // Reached only by a value outside the enumerators, such as a bad cast.
    return {};
}

// Inverts rawValue() by trying the listed signals, so the names live in one place. A new signal
// must also join allTimeMachineSignals or it will not be found. The match is exact: "BackupRole"
// gives nothing.
std::optional<TimeMachineSignal> timeMachineSignalFromRawValue(const std::string& raw) {
    for (TimeMachineSignal signal : allTimeMachineSignals) {
        if (rawValue(signal) == raw) return signal;
    }
    return std::nullopt;
}

std::string label(TimeMachineSignal signal) {
    switch (signal) {
        case TimeMachineSignal::backupRole:
            return "its APFS Backup role";
        case TimeMachineSignal::sidecarRole:
            return "its APFS Sidecar role";
        case TimeMachineSignal::backupDatabase:
            return "a Backups.backupdb folder";
        case TimeMachineSignal::machineID:
            return "a Time Machine machine id file";
        case TimeMachineSignal::backupFolders:
            return "dated backup folders";
        case TimeMachineSignal::snapshotMount:
            return "a Time Machine snapshot mount";
    }
    return {};
}

}  // namespace velmora
