// The parts of the System Data category: where a System Data record belongs,
// decided by `SystemDataRules::classify`.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class SystemDataBucket {
    systemCaches,
    systemLogs,
    tempVarFolders,
    timeMachineLocal,
    iOSDeviceBackups,
    trash,
    vmSwap,
    otherSystem
};

struct SystemDataBuckets {
    static constexpr std::array<SystemDataBucket, 8> allCases{
        SystemDataBucket::systemCaches,     SystemDataBucket::systemLogs,
        SystemDataBucket::tempVarFolders,   SystemDataBucket::timeMachineLocal,
        SystemDataBucket::iOSDeviceBackups, SystemDataBucket::trash,
        SystemDataBucket::vmSwap,           SystemDataBucket::otherSystem};

    // "SystemCaches", "SystemLogs", "TempVarFolders", "TimeMachineLocal",
    // "iOSDeviceBackups", "Trash", "VMSwap", "OtherSystem".
    static std::string_view rawValue(SystemDataBucket bucket);
    static std::optional<SystemDataBucket> fromRaw(std::string_view raw);
    // The order buckets are listed in: local snapshots, device backups,
    // caches, temporary folders, logs, swap, Trash, the rest.
    static int sortOrder(SystemDataBucket bucket);
};

}  // namespace velmora
