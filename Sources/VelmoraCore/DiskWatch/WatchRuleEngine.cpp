// The watch-rule engine: readings in, notices and statuses out.
#include "DiskWatch/WatchRuleEngine.hpp"

#include <algorithm>
#include <limits>

#include "DiskWatch/WatchRuleMeasure.hpp"

namespace velmora::WatchRuleEngine {

namespace {

// How far a status is over its limit, wide enough for any stored figures.
__int128 excess(const WatchRuleStatus& status) {
    // A status without a size counts as 0 bytes.
    return static_cast<__int128>(status.currentBytes.value_or(0)) - status.limitBytes;
}

// Stores one reading under its source's name unless a newer one is held, then sets the week's
// baseline if that is still open.
void takeReading(const std::string& name, const WatchRuleReading& reading, WatchRuleState& state, Date now) {
    const std::int64_t bytes = std::max<std::int64_t>(reading.bytes, 0);
    // Slowness counts for live readings only. It sets scanOnly, which keeps the source out of
    // liveSources() until ruleEdited() clears it.
    const bool slowLive = reading.origin == WatchRuleState::Origin::live && reading.slow;
    if (auto it = state.sources.find(name); it != state.sources.end()) {
        auto& entry = it->second;
        // A stored time further ahead of now than the slack does not block newer readings.
        // Otherwise, after the clock was set back, each reading would be refused until the clock
        // caught up.
        const bool storedAhead = entry.measuredAt > now + clockSlack;
        // A reading with the same time replaces the stored one. A refused reading also leaves the
        // week's baseline alone.
        if (!storedAhead && reading.at < entry.measuredAt) return;  // older than what is stored
        entry.currentBytes = bytes;
        entry.measuredAt = reading.at;
        entry.origin = reading.origin;
        // Only ever set here, so a later quick reading does not bring the source back to live
        // measuring.
        if (slowLive) entry.scanOnly = true;
    } else {
        WatchRuleState::Source entry;
        entry.currentBytes = bytes;
        entry.measuredAt = reading.at;
        entry.origin = reading.origin;
        entry.scanOnly = slowLive;
        state.sources.emplace(name, entry);
    }
    // The first accepted reading at or after the week's start becomes the baseline: after 10 GB
    // and then 14 GB it stays 10 GB.
    if (state.weekStartedAt && reading.at >= *state.weekStartedAt && !state.weekBaseline.contains(name)) {
        state.weekBaseline[name] = bytes;
        state.weekBaselineAt[name] = reading.at;
    }
}

// Judges one rule's source; a notice when one is due.
std::optional<WatchRuleNotice> judge(const WatchRule& rule, WatchRuleState::Source& entry, Date now,
                                     bool canNotify) {
    const std::int64_t limit = rule.limitBytes();
    // Levels are counted from the limit, so one reached under another limit says nothing about
    // this one. lastNotifiedAt stays, so editing the limit does not get round the daily cap.
    if (entry.notifiedLimitBytes && *entry.notifiedLimitBytes != limit) {
        entry.notifiedLevel.reset();
        entry.notifiedLimitBytes.reset();
    }
    const auto reached = level(entry.currentBytes, limit);
    if (!reached) {
        // The time and size of the last notice stay: the daily cap still counts from it.
        entry.notifiedLevel.reset();
        return std::nullopt;
    }
    // Falling from level 2 to 1 keeps the mark at 2, so the next notice needs level 3 or a drop
    // below the limit first.
    if (entry.notifiedLevel && *entry.notifiedLevel >= *reached) return std::nullopt;
    // Comes after the resets but before any mark is written, so a notice held back here is still
    // due at a later evaluation.
    if (!canNotify) return std::nullopt;
    if (entry.lastNotifiedAt) {
        // A time ahead of now (the clock was set back) is pulled back to now.
        entry.lastNotifiedAt = std::min(*entry.lastNotifiedAt, now);
        // The level stays unmarked, so the cap delays the notice and does not drop it.
        if (now - *entry.lastNotifiedAt < dailyCap) return std::nullopt;
    }
    entry.notifiedLevel = *reached;
    entry.notifiedLimitBytes = limit;
    entry.notifiedBytes = entry.currentBytes;
    entry.lastNotifiedAt = now;
    // With a limit of 30, a step of 10 and level 2, the notice names 50.
    return WatchRuleNotice{rule.source(), limit, entry.currentBytes, *reached,
                           limit + static_cast<std::int64_t>(*reached) * step(limit)};
}

}  // namespace

// Equals the limit between one gigabyte and maxStep. The lower bound keeps it above zero, which
// level() relies on to divide.
std::int64_t step(std::int64_t limitBytes) {
    return std::clamp<std::int64_t>(limitBytes, WatchRuleSettings::gigabyte, maxStep);
}

std::optional<int> level(std::int64_t currentBytes, std::int64_t limitBytes) {
    // Nothing means below the limit, while level 0 means the limit is reached. With a limit of 30
    // and a step of 10, 49 gives level 1 and 50 gives level 2.
    if (limitBytes <= 0 || currentBytes < limitBytes) return std::nullopt;
    const std::int64_t steps = (currentBytes - limitBytes) / step(limitBytes);
    // Capped before the cast, so a huge count cannot turn into a wrong int.
    return static_cast<int>(std::min<std::int64_t>(steps, std::numeric_limits<int>::max()));
}

void apply(const Readings& readings, WatchRuleState& state, Date now) {
    for (const auto& [name, reading] : readings) takeReading(name, reading, state, now);
}

std::vector<WatchRuleNotice> evaluate(const WatchRuleSettings& settings, WatchRuleState& state,
                                      const Readings& readings, Date now, bool canNotify) {
    // Readings go in first so that the rules judge the newest sizes. Rules without a new reading
    // are judged too, on what is stored, so a delayed notice can still come.
    apply(readings, state, now);
    std::vector<WatchRuleNotice> notices;
    for (const auto& rule : settings.rules()) {
        const auto it = state.sources.find(rule.source());
        if (it == state.sources.end()) continue;
        if (auto notice = judge(rule, it->second, now, canNotify)) notices.push_back(std::move(*notice));
    }
    return notices;
}

// Takes back one notice by restoring the four marks judge() wrote; the measured size and its time
// stay as they are.
void withdraw(const std::string& source, Date notifiedAt, const std::optional<WatchRuleState::Source>& before,
              WatchRuleState& state) {
    const auto it = state.sources.find(source);
    // A different time means the marks belong to another notice, so they must not be overwritten.
    if (it == state.sources.end() || it->second.lastNotifiedAt != notifiedAt) return;
    auto& entry = it->second;
    entry.notifiedLimitBytes = before ? before->notifiedLimitBytes : std::nullopt;
    entry.notifiedLevel = before ? before->notifiedLevel : std::nullopt;
    entry.notifiedBytes = before ? before->notifiedBytes : std::nullopt;
    entry.lastNotifiedAt = before ? before->lastNotifiedAt : std::nullopt;
}

void ruleEdited(const std::string& source, WatchRuleState& state) {
    if (auto it = state.sources.find(source); it != state.sources.end()) it->second.scanOnly = false;
}

std::set<std::string> liveSources(const WatchRuleSettings& settings, const WatchRuleState& state) {
    std::set<std::string> result;
    for (const auto& source : settings.sources()) {
        if (!WatchRuleMeasure::liveSources.contains(source)) continue;
        const auto it = state.sources.find(source);
        // A source not measured yet counts as live, so that it can get its first reading.
        if (it == state.sources.end() || !it->second.scanOnly) result.insert(source);
    }
    return result;
}

std::vector<WatchRuleStatus> statuses(const WatchRuleSettings& settings, const WatchRuleState& state,
                                      const std::map<std::string, std::int64_t>& scanBytes,
                                      std::optional<Date> scanAt) {
    std::vector<WatchRuleStatus> result;
    for (const auto& rule : settings.rules()) {
        WatchRuleStatus status{rule.source(), rule.limitBytes(), std::nullopt, std::nullopt, std::nullopt};
        const auto it = state.sources.find(rule.source());
        const bool stored = it != state.sources.end();
        // The stored reading wins when it is at least as new as the scan. Without a scan time,
        // scanBytes is not looked at.
        if (!scanAt || (stored && it->second.measuredAt >= *scanAt)) {
            if (stored) {
                status.currentBytes = it->second.currentBytes;
                status.measuredAt = it->second.measuredAt;
                status.origin = it->second.origin;
            }
        } else {
            const auto bytes = scanBytes.find(rule.source());
            // A source the scan does not list counts as measured at 0 bytes, not as unknown.
            status.currentBytes = bytes == scanBytes.end() ? 0 : bytes->second;
            status.measuredAt = *scanAt;
            status.origin = WatchRuleState::Origin::scan;
        }
        result.push_back(std::move(status));
    }
    return result;
}

std::vector<WatchRuleStatus> overLimit(const WatchRuleSettings& settings, const WatchRuleState& state) {
    // Passing no scan time makes this list rest on stored readings alone.
    auto all = statuses(settings, state, {}, std::nullopt);
    std::erase_if(all, [](const WatchRuleStatus& status) { return !status.isOver(); });
    // The largest excess comes first, which is the entry WatchRuleCopy::menuLine describes.
    std::stable_sort(all.begin(), all.end(),
                     [](const WatchRuleStatus& a, const WatchRuleStatus& b) { return excess(a) > excess(b); });
    return all;
}

}  // namespace velmora::WatchRuleEngine
