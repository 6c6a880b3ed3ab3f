// Places a path that counts as System Data in one of its buckets: the first
// of nine fragments found anywhere in the path decides (case-sensitive, not
// anchored), else "other system data". Pure; safe from any thread.
#pragma once

#include <array>
#include <string_view>

#include "Classification/SystemDataBucket.hpp"

namespace velmora {

struct SystemDataRule {
    std::string_view fragment;
    SystemDataBucket bucket;
};

class SystemDataRules {
public:
    // Callers pass only paths whose stored category is System Data.
    static SystemDataBucket classify(std::string_view path);

    // The same fragments that make a path System Data, ordered for bucketing:
    // logs come before caches, and caches before the Trash.
    static constexpr std::array<SystemDataRule, 9> prefixRules{{
        {"/Volumes/com.apple.TimeMachine", SystemDataBucket::timeMachineLocal},
        {"/.MobileBackups", SystemDataBucket::timeMachineLocal},
        {"/Library/Application Support/MobileSync/Backup", SystemDataBucket::iOSDeviceBackups},
        {"/private/var/folders", SystemDataBucket::tempVarFolders},
        {"/private/var/vm", SystemDataBucket::vmSwap},
        {"/private/var/log", SystemDataBucket::systemLogs},
        {"/Library/Logs", SystemDataBucket::systemLogs},
        {"/Library/Caches", SystemDataBucket::systemCaches},
        {"/.Trash", SystemDataBucket::trash},
    }};
};

}  // namespace velmora
