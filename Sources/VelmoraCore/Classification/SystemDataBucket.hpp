// The eight named parts of the System Data category, each with a name and a
// one-sentence explanation of what the space is and whether it can go, in
// the words of the running system: on Linux only a Mac's disk or folders
// copied from one hold most of them, so their texts say the Mac is another
// machine, never the running one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Model/PlatformWords.hpp"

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
    // Exactly one of the raw texts; nothing for any other text.
    static std::optional<SystemDataBucket> fromRaw(std::string_view raw);

    static std::string displayName(SystemDataBucket bucket, const PlatformWords& words = PlatformWords::system());
    // The order buckets are listed in: local snapshots, device backups,
    // caches, temporary folders, logs, swap, Trash, the rest (0 to 7).
    static int sortOrder(SystemDataBucket bucket);
    static std::string blurb(SystemDataBucket bucket, const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
