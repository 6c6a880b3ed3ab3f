// The App Shortcuts sentences. Byte sums saturate instead of overflowing:
// the rows come from the index, and an absurd stored size must not stop the
// application.
#include "Shortcuts/ShortcutAnswers.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/UnicodeNames.hpp"

namespace velmora::ShortcutAnswers {

namespace {

constexpr std::int64_t secondsPerDay = 86'400;

std::string bytes(std::int64_t count) {
    return ByteUnits::format(count, " ");
}

// Two numbers can only overflow when they have the same sign, so the sign of `a` alone tells which
// limit to return.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return a > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t magnitude(std::int64_t value) {
    // The lowest value has no positive counterpart, and negating it would overflow; the result is
    // one byte short instead.
    if (value == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

// Two's-complement difference, as the samples' own used-space figures.
std::int64_t wrappingDifference(std::int64_t a, std::int64_t b) {
    // Unsigned subtraction wraps where the signed one would be undefined.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

ShortcutAnswer freeSpace(const std::optional<VolumeCapacity>& capacity) {
    if (!capacity || capacity->totalBytes <= 0) return {"Velmora could not read the disk's free space."};
    return {fmt::format("{} free of {} on {}.", bytes(capacity->availableBytes), bytes(capacity->totalBytes),
                        capacity->name)};
}

std::optional<UsedSpaceChange> usedChange(const std::vector<VolumeSample>& samples, Date now, int windowDays) {
    const Date start = now - std::chrono::seconds{static_cast<std::int64_t>(windowDays) * secondsPerDay};
    std::vector<const VolumeSample*> kept;
    for (const auto& sample : samples) {
        // Both ends of the window count, and samples dated after `now` are left out. The pointers
        // refer to elements of `samples`, which is not changed here.
        if (sample.takenAt >= start && sample.takenAt <= now) kept.push_back(&sample);
    }
    if (kept.empty()) return std::nullopt;
    // The first of equal times wins, so only a strictly later (earlier) one replaces it.
    const VolumeSample* latest = kept.front();
    for (const auto* sample : kept) {
        if (sample->takenAt > latest->takenAt) latest = sample;
    }
    // Samples of other volumes are passed over, since their used space cannot be compared.
    // `latest` matches its own volume, so `earliest` is set after the loop; if it is the only
    // match, the span is 0 and the check below gives none.
    const VolumeSample* earliest = nullptr;
    for (const auto* sample : kept) {
        if (sample->volumeUUID != latest->volumeUUID) continue;
        if (earliest == nullptr || sample->takenAt < earliest->takenAt) earliest = sample;
    }
    if (latest->takenAt - earliest->takenAt < std::chrono::seconds{3600}) return std::nullopt;
    return UsedSpaceChange{earliest->takenAt, latest->takenAt,
                           wrappingDifference(latest->usedImportant(), earliest->usedImportant())};
}

std::string usedChangeSentence(const std::optional<UsedSpaceChange>& change) {
    // The number named here is the namespace's constant of 7 days, so the sentence is true only if
    // usedChange was called with that same window.
    if (!change) return fmt::format("Disk watch has no samples from the last {} days yet.", windowDays);
    const std::int64_t days = change->days();
    // A span of 36 hours rounds to 2 and reads "the last 2 days"; one of 30 hours rounds to 1 and
    // reads "the last day".
    const std::string period = days >= 2 ? fmt::format("the last {} days", days) : std::string("the last day");
    const std::int64_t delta = change->deltaBytes;
    // Both limits are exclusive: a change of exactly 50,000,000 bytes is already told as growth.
    if (delta > -steadyBytes && delta < steadyBytes) {
        return fmt::format("Used space stayed about the same in {}.", period);
    }
    if (delta > 0) return fmt::format("Used space grew by {} in {}.", bytes(delta), period);
    return fmt::format("Used space shrank by {} in {}.", bytes(magnitude(delta)), period);
}

std::string detailSentence(const ShortcutGrowthDetail& detail) {
    if (detail.totalBytes <= 0) return fmt::format("The last scan has no files added in the last {} days.", windowDays);
    std::string headline = detail.headline;
    // Avoids a doubled full stop when the headline already ends with one.
    if (!headline.ends_with('.')) headline += '.';
    return fmt::format("Files added: {}. {}", bytes(detail.totalBytes), headline);
}

std::optional<std::string> scanAgeNote(std::optional<Date> scanDate, Date now) {
    if (!scanDate) return std::nullopt;
    const auto age = now - *scanDate;
    // An age of exactly two days gets no note, nor does a scan dated after `now`, whose age is
    // negative.
    if (age <= staleScanAge) return std::nullopt;
    // Whole days are cut off, not rounded: 3 days and 23 hours reads "3 days old".
    const auto days = std::chrono::duration_cast<std::chrono::days>(age).count();
    return fmt::format("From a scan {} days old.", days);
}

ShortcutAnswer whatGrew(const std::optional<UsedSpaceChange>& change, const std::optional<ShortcutGrowthDetail>& detail,
                        std::optional<Date> scanDate, Date now) {
    // One input is enough for an answer. With only the growth detail, the text opens with the
    // sentence about missing samples; with only the change, it ends with the hint to scan.
    if (!detail && !change) return noScan;
    std::string text = usedChangeSentence(change);
    if (detail) {
        text += ' ' + detailSentence(*detail);
        if (auto note = scanAgeNote(scanDate, now)) text += ' ' + *note;
    } else {
        text += ' ' + noScanHint;
    }
    return {text};
}

ShortcutAnswer devCaches(const std::vector<DevCacheRecord>& rows, std::optional<Date> scanDate, Date now) {
    std::int64_t total = 0;
    std::map<std::string, std::int64_t, std::less<>> byDetector;
    for (const auto& row : rows) {
        // Rows of 0 bytes or less create no group, so a detector with nothing else is not named,
        // and a negative size cannot lower the total.
        if (row.sizeBytes <= 0) continue;
        total = saturatingAdd(total, row.sizeBytes);
        auto& sum = byDetector[row.detectorName];
        sum = saturatingAdd(sum, row.sizeBytes);
    }
    if (byDetector.empty()) return {"The last scan found no developer caches."};

    std::vector<std::pair<std::string, std::int64_t>> groups;
    groups.reserve(byDetector.size());
    for (const auto& [detector, size] : byDetector) {
        groups.emplace_back(DevCacheDetectorCatalog::info(detector).displayName, size);
    }
    // Biggest first, then by display name. The map delivers the groups in order of detector name,
    // and the stable sort keeps that order where size and display name are both equal, so the
    // answer does not depend on the order of the rows.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return UnicodeNames::less(a.first, b.first);
    });
    // The total was summed before this cut and still covers every group: sizes of 9, 4, 3 and 2 GB
    // give a total of 18 GB with only the first three named.
    if (groups.size() > devCacheLimit) groups.resize(devCacheLimit);

    std::string biggest;
    for (const auto& [name, size] : groups) {
        if (!biggest.empty()) biggest += ", ";
        biggest += name + ' ' + bytes(size);
    }
    std::string text = fmt::format("Developer caches hold {}. Biggest: {}.", bytes(total), biggest);
    if (auto note = scanAgeNote(scanDate, now)) text += ' ' + *note;
    return {text};
}

ShortcutAnswer startScan(ScanStart start) {
    switch (start) {
        case ScanStart::started:
            return {"Quick scan started in Velmora."};
        case ScanStart::alreadyRunning:
            return {"A scan is already running in Velmora."};
        case ScanStart::compacting:
            return {"Velmora is compacting its index. Try again in a minute."};
    }
    // Only a value outside the enumeration gets here.
    return {"Quick scan started in Velmora."};
}

}  // namespace velmora::ShortcutAnswers
