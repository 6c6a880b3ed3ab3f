/*
 * Judges the search record of one path in two independent ways: by when it was last opened and by
 * where it came from. Both functions return nothing when the record gives no ground for a
 * statement, and otherwise fill one signal through a shared helper that also sets the source name.
 * They hold no state, so they can be called in either order.
 */
#include "Unused/SpotlightSignal.hpp"

#include "Platform/URLHost.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora::SpotlightSignal {

namespace {

UnusedSignal signal(UnusedSignalKind kind, UnusedVerdict verdict, std::optional<UnusedDate> date,
                    std::string detail, bool strong, const PlatformWords& words) {
    return UnusedSignal{kind,   verdict,     date, std::move(detail), words.adapt("Spotlight"),
                        strong, std::nullopt};
}

}  // namespace

std::optional<UnusedSignal> usage(const std::optional<SpotlightInfo>& info, std::int64_t notOpenedDays,
                                  const UnusedContext& context, const PlatformWords& words) {
    // An unindexed record proves nothing, so it must not reach the "Never opened" branch, which
    // yields strong evidence.
    if (!info || !info->isIndexed()) return std::nullopt;
    if (info->neverOpened()) {
        return signal(UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt,
                      "Never opened", true, words);
    }
    if (!info->lastUsed) return std::nullopt;
    const UnusedDate lastUsed = *info->lastUsed;
    // With notOpenedDays at 180, a date older than 180 but not 360 days gives a weak unused
    // signal; one older than 360 gives a strong one.
    if (context.isOlder(lastUsed, notOpenedDays)) {
        return signal(UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, lastUsed,
                      "Last opened " + UnusedFormat::monthYear(lastUsed),
                      context.isOlder(lastUsed, notOpenedDays * 2), words);
    }
    return signal(UnusedSignalKind::spotlightLastUsed, UnusedVerdict::active, lastUsed,
                  "Opened " + UnusedFormat::ago(lastUsed, context.now()), false, words);
}

std::optional<UnusedSignal> whereFrom(const std::optional<SpotlightInfo>& info, const PlatformWords& words) {
    if (!info) return std::nullopt;
    for (const auto& origin : info->whereFroms) {
        // Empty origins are skipped and the first other one decides; without a host its whole text
        // is shown.
        if (origin.empty()) continue;
        const auto host = urlHost(origin);
        return signal(UnusedSignalKind::whereFrom, UnusedVerdict::context, std::nullopt,
                      "From " + host.value_or(origin), false, words);
    }
    return std::nullopt;
}

}  // namespace velmora::SpotlightSignal
