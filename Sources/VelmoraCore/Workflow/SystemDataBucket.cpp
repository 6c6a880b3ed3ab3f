/*
 * Gives each System Data bucket its stored name and its place in a list, both through switches
 * over the enum. The way back from a name tries the buckets one by one against `rawValue`, so the
 * spellings are kept in a single place.
 */
#include "Workflow/SystemDataBucket.hpp"

namespace velmora {

std::string_view SystemDataBuckets::rawValue(SystemDataBucket bucket) {
    switch (bucket) {
        case SystemDataBucket::systemCaches:
            return "SystemCaches";
        case SystemDataBucket::systemLogs:
            return "SystemLogs";
        case SystemDataBucket::tempVarFolders:
            return "TempVarFolders";
        case SystemDataBucket::timeMachineLocal:
            return "TimeMachineLocal";
        case SystemDataBucket::iOSDeviceBackups:
            return "iOSDeviceBackups";
        case SystemDataBucket::trash:
            return "Trash";
        case SystemDataBucket::vmSwap:
            return "VMSwap";
        case SystemDataBucket::otherSystem:
            // Leaves the switch for the return below, which also answers for a value outside the
            // enum.
            break;
    }
    return "OtherSystem";
}

std::optional<SystemDataBucket> SystemDataBuckets::fromRaw(std::string_view raw) {
    for (const auto bucket : allCases) {
        // The match is exact and case-sensitive: "Trash" is found, "trash" gives nothing.
        if (rawValue(bucket) == raw) return bucket;
    }
    return std::nullopt;
}

// Lower numbers come first. The order differs from the enum's own, so sorting by the enum value
// would give another list.
int SystemDataBuckets::sortOrder(SystemDataBucket bucket) {
    switch (bucket) {
        case SystemDataBucket::timeMachineLocal:
            return 0;
        case SystemDataBucket::iOSDeviceBackups:
            return 1;
        case SystemDataBucket::systemCaches:
            return 2;
        case SystemDataBucket::tempVarFolders:
            return 3;
        case SystemDataBucket::systemLogs:
            return 4;
        case SystemDataBucket::vmSwap:
            return 5;
        case SystemDataBucket::trash:
            return 6;
        case SystemDataBucket::otherSystem:
            break;
    }
    return 7;
}

}  // namespace velmora
