/*
 * Maps evidence families to their stored names and back through one table in enum order. The same
 * number is the family's bit in UnusedSignalFamilySet, so moving an enumerator moves both its name
 * row and its bit.
 */
#include "UnusedValues/UnusedSignalFamily.hpp"

namespace velmora {

namespace {

// Must follow the enum exactly: modification has the value 2 and so reads the third name. Stored
// records hold these texts, so a renamed entry would no longer match what was written before.
constexpr std::array<std::string_view, unusedSignalFamilyCount> kNames{
    "spotlightUsage",
    "arrival",
    "modification",
    "provenance",
    "gitCommits",
    "gitLocalActivity",
    "buildOutput",
    "simulatorRuntimeUse",
    "simulatorDeviceUse",
    "simulatorAvailability",
    "redundancy",
    "containerReferences",
    "imageTags",
    "imageAge",
    "backupAge",
    "deviceConnection",
    "launchLog",
    "screenTime",
    "install",
    "appData",
    "running",
    "startup",
    "worktreeMerged",
    "worktreeRegistration",
    "worktreeActivity",
    "worktreeProvenance",
    "worktreeFolder",
    "gitIgnore",
    "worktreeSafety",
};

}  // namespace

const std::array<UnusedSignalFamily, unusedSignalFamilyCount>& allUnusedSignalFamilies() {
    static const auto all = [] {
        std::array<UnusedSignalFamily, unusedSignalFamilyCount> list{};
        for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<UnusedSignalFamily>(i);
        return list;
    }();
    return all;
}

std::string_view rawValue(UnusedSignalFamily family) {
    return kNames.at(bitIndex(family));
}

std::optional<UnusedSignalFamily> unusedSignalFamilyFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<UnusedSignalFamily>(i);
    }
    return std::nullopt;
}

}  // namespace velmora
