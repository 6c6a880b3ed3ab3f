// The sentences the App Shortcuts intents answer with: free space, what grew,
// the biggest developer caches, a started scan, and the fixed answers for an
// index that is not usable yet. The application's intent runner gathers the
// inputs (on Linux the capacity of the volume that holds the home folder, the
// disk-watch samples, the growth explanation of the last days, the default
// scan's developer-cache rows and its date) and hands them here.
//
// Pure functions, safe from any thread. The answers are always English; only
// byte counts follow ByteUnits' display locale.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/VolumeSample.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Shortcuts/ShortcutAnswer.hpp"
#include "Shortcuts/ShortcutGrowthDetail.hpp"
#include "Shortcuts/UsedSpaceChange.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora::ShortcutAnswers {

// Days of disk-watch history the what-grew answer looks back over.
inline constexpr int windowDays = 7;
// A change smaller than this either way counts as no change (decimal 50 MB).
inline constexpr std::int64_t steadyBytes = 50'000'000;
// Developer caches named in the developer-cache answer.
inline constexpr std::size_t devCacheLimit = 3;
// A scan older than this (2 days) gets an age note.
inline constexpr std::chrono::seconds staleScanAge{172'800};

enum class ScanStart { started, alreadyRunning, compacting };

inline const ShortcutAnswer noScan{"No scan yet. Start a scan in Velmora first."};
inline const ShortcutAnswer indexNotReady{"Velmora is still opening its index. Try again in a moment."};
inline const ShortcutAnswer indexUpdating{"Velmora is updating its index. Try again in a few minutes."};
inline const ShortcutAnswer indexFailed{"Velmora could not open its index. Open Velmora to see why."};
inline const ShortcutAnswer indexNeedsSpace{
    "Velmora needs more free space to update its index. Open Velmora to see how much."};
// Follows a used-space sentence when no scan explains the growth.
inline const std::string noScanHint = "Start a scan in Velmora to see where it went.";

// "88 GB free of 500 GB on Computer."; a could-not-read sentence without a
// capacity or with a total of 0 or less.
ShortcutAnswer freeSpace(const std::optional<VolumeCapacity>& capacity);

// The change of used space over the window ending at `now`, on the volume of
// the newest sample in it; none without samples in the window or when they
// span less than an hour.
std::optional<UsedSpaceChange> usedChange(const std::vector<VolumeSample>& samples, Date now, int windowDays);

std::string usedChangeSentence(const std::optional<UsedSpaceChange>& change);
std::string detailSentence(const ShortcutGrowthDetail& detail);
// "From a scan 3 days old." for a scan more than two days old.
std::optional<std::string> scanAgeNote(std::optional<Date> scanDate, Date now);

ShortcutAnswer whatGrew(const std::optional<UsedSpaceChange>& change, const std::optional<ShortcutGrowthDetail>& detail,
                        std::optional<Date> scanDate, Date now);

// The total of the rows above 0 bytes and the three biggest detectors by
// their catalog names.
ShortcutAnswer devCaches(const std::vector<DevCacheRecord>& rows, std::optional<Date> scanDate, Date now);

ShortcutAnswer startScan(ScanStart start);

}  // namespace velmora::ShortcutAnswers
