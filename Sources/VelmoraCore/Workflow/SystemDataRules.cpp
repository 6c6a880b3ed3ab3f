/*
 * Picks the bucket of a path by searching it for the texts of a fixed table, from top to bottom,
 * and falls back to `otherSystem` when none occurs.
 */
#include "Workflow/SystemDataRules.hpp"

#include <utility>

namespace velmora {

namespace {

// Order decides when several texts occur: "/private/var/folders/x/Library/Caches/y" is
// `tempVarFolders`, because that rule stands before the one for caches.
constexpr std::pair<std::string_view, SystemDataBucket> rules[] = {
    {"/Volumes/com.apple.TimeMachine", SystemDataBucket::timeMachineLocal},
    {"/.MobileBackups", SystemDataBucket::timeMachineLocal},
    {"/Library/Application Support/MobileSync/Backup", SystemDataBucket::iOSDeviceBackups},
    {"/private/var/folders", SystemDataBucket::tempVarFolders},
    {"/private/var/vm", SystemDataBucket::vmSwap},
    {"/private/var/log", SystemDataBucket::systemLogs},
    {"/Library/Logs", SystemDataBucket::systemLogs},
    {"/Library/Caches", SystemDataBucket::systemCaches},
    {"/.Trash", SystemDataBucket::trash},
};

}  // namespace

SystemDataBucket SystemDataRules::classify(std::string_view path) {
    for (const auto& [text, bucket] : rules) {
        if (path.find(text) != std::string_view::npos) return bucket;
    }
    return SystemDataBucket::otherSystem;
}

}  // namespace velmora
