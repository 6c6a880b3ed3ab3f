/*
 * Maps each System Data bucket to its stored text, shown name, explanation and list position, with
 * one switch for each. The raw texts are fixed identifiers that fromRaw turns back into buckets,
 * while names and explanations depend on the language and the platform words. A new bucket needs a
 * case in all four switches and an entry in allCases. The switches have no default branch, and the
 * return after each one covers a value that is no enumerator.
 */
#include "Classification/SystemDataBucket.hpp"

#include "Model/L10n.hpp"

namespace velmora {

// The views point at string literals, so they stay valid for the whole run.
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
            return "OtherSystem";
    }
    return "OtherSystem";
}

std::optional<SystemDataBucket> SystemDataBuckets::fromRaw(std::string_view raw) {
    // Searching through rawValue keeps the two directions in step without a second table. The
    // comparison is exact, so "Trash" is found and "trash" is not, and a bucket left out of
    // allCases could be written but not read back.
    for (const auto bucket : allCases) {
        if (rawValue(bucket) == raw) return bucket;
    }
    return std::nullopt;
}

// Some texts are the same in every language; the others are translated.
std::string SystemDataBuckets::displayName(SystemDataBucket bucket, const PlatformWords& words) {
    switch (bucket) {
        case SystemDataBucket::systemCaches:
            return L10n::tr("System caches");
        case SystemDataBucket::systemLogs:
            return L10n::tr("System logs");
        case SystemDataBucket::tempVarFolders:
            return "Temp / var folders";
        case SystemDataBucket::timeMachineLocal:
            // The platform wording is applied before translation, so the translator receives the
            // adapted sentence; swapping the calls would hand adapt a text that is already
            // translated.
            return L10n::tr(words.adapt("Time Machine local snapshots"));
        case SystemDataBucket::iOSDeviceBackups:
            return "iOS device backups";
        case SystemDataBucket::trash:
            return L10n::tr("Trash");
        case SystemDataBucket::vmSwap:
            return "VM swap";
        case SystemDataBucket::otherSystem:
            return L10n::tr("Other system data");
    }
    return L10n::tr("Other system data");
}

// A text that names the Mac or its parts goes through adapt, and one that is translated goes
// through L10n::tr, with adapt innermost when both apply. The temporary folder and device backup
// texts are adapted but not translated.
std::string SystemDataBuckets::blurb(SystemDataBucket bucket, const PlatformWords& words) {
    switch (bucket) {
        case SystemDataBucket::systemCaches:
            return L10n::tr(words.adapt(
                "Reusable scratch data macOS rebuilds on demand. Safe to clear; will be regenerated."));
        case SystemDataBucket::systemLogs:
            return L10n::tr(
                "Diagnostic logs from system services. Safe to clear unless you're debugging a crash.");
        case SystemDataBucket::tempVarFolders:
            return words.adapt(
                "Per-user scratch space under /private/var/folders. Cleared on reboot by macOS itself.");
        case SystemDataBucket::timeMachineLocal:
            return L10n::tr(words.adapt(
                "Local snapshots Time Machine keeps before backing up. macOS thins these automatically when "
                "disk "
                "fills."));
        case SystemDataBucket::iOSDeviceBackups:
            return words.adapt("Backups of iPhones / iPads synced via Finder. Often gigabytes per device.");
        case SystemDataBucket::trash:
            return L10n::tr("Files in your Trash. Velmora can empty this for you.");
        case SystemDataBucket::vmSwap:
            return L10n::tr(
                words.adapt("Virtual memory swap and sleep image. Managed by macOS; clears on reboot."));
        case SystemDataBucket::otherSystem:
            return L10n::tr(
                "Other paths that classified as System Data but didn't match a specific sub-bucket.");
    }
    return {};
}

// Independent of the order of the enum: systemCaches is declared first but is listed third, with
// 2.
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
            // Leaves the switch to share the final 7, so an unknown value sorts with the rest at
            // the end.
            break;
    }
    return 7;
}

}  // namespace velmora
