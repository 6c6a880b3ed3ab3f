// The evidence that a volume is a Time Machine backup (the other platform's
// backups, which may sit on a disk plugged into this machine).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace velmora {

enum class TimeMachineSignal {
    backupRole,
    sidecarRole,
    backupDatabase,
    machineID,
    backupFolders,
    snapshotMount
};

constexpr std::array<TimeMachineSignal, 6> allTimeMachineSignals{
    TimeMachineSignal::backupRole, TimeMachineSignal::sidecarRole,   TimeMachineSignal::backupDatabase,
    TimeMachineSignal::machineID,  TimeMachineSignal::backupFolders, TimeMachineSignal::snapshotMount};

// "backupRole" ... (the case name).
std::string rawValue(TimeMachineSignal signal);
std::optional<TimeMachineSignal> timeMachineSignalFromRawValue(const std::string& raw);
// The phrase a refusal sentence ends with, e.g. "a Backups.backupdb folder".
std::string label(TimeMachineSignal signal);

}  // namespace velmora
