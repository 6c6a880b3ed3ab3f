/*
 * Keeps the facts about each item kind in one table: stored text, display label and how careful a
 * removal must be. Lookups by kind index the table directly, while decoding searches it by text.
 */
#include "AppRemoval/AppRemovalItemKind.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct KindRow {
    AppRemovalItemKind kind;
    std::string_view raw;
    std::string_view label;
    ReclaimSafety safety;
};

using enum AppRemovalItemKind;

// Row order must follow the enumerators' values, because `row` uses the value as an index; a
// swapped pair would exchange texts and safety levels. A new kind needs its row here and a higher
// count.
constexpr std::array<KindRow, appRemovalItemKindCount> kRows{{
    {app, "app", "App", ReclaimSafety::confirm},
    {container, "container", "Container", ReclaimSafety::destructive},
    {groupContainer, "groupContainer", "Group container", ReclaimSafety::destructive},
    {applicationSupport, "applicationSupport", "Application Support", ReclaimSafety::destructive},
    {applicationScripts, "applicationScripts", "Application Scripts", ReclaimSafety::destructive},
    {caches, "caches", "Caches", ReclaimSafety::confirm},
    {httpStorage, "httpStorage", "HTTP storage", ReclaimSafety::confirm},
    {webKit, "webKit", "WebKit storage", ReclaimSafety::confirm},
    {cookies, "cookies", "Cookies", ReclaimSafety::confirm},
    {logs, "logs", "Logs", ReclaimSafety::confirm},
    {preferences, "preferences", "Preferences", ReclaimSafety::confirm},
    {savedState, "savedState", "Saved state", ReclaimSafety::confirm},
    {launchAgent, "launchAgent", "Launch agent", ReclaimSafety::confirm},
    {crashReport, "crashReport", "Crash report", ReclaimSafety::confirm},
}};

const KindRow& row(AppRemovalItemKind kind) {
    // at() throws std::out_of_range for a value beyond the table instead of reading past it.
    return kRows.at(static_cast<std::size_t>(kind));
}

}  // namespace

const std::array<AppRemovalItemKind, appRemovalItemKindCount>& allAppRemovalItemKinds() {
    // Filled once, on the first call, in table order; later calls return the same array.
    static const auto kinds = [] {
        std::array<AppRemovalItemKind, appRemovalItemKindCount> all{};
        for (std::size_t i = 0; i < kRows.size(); ++i) all[i] = kRows[i].kind;
        return all;
    }();
    return kinds;
}

std::string_view rawValue(AppRemovalItemKind kind) {
    return row(kind).raw;
}

// The match is exact, case included: "webKit" is found, "webkit" is absent.
std::optional<AppRemovalItemKind> appRemovalItemKindFromRaw(std::string_view text) {
    for (const auto& r : kRows) {
        if (r.raw == text) return r.kind;
    }
    return std::nullopt;
}

std::string label(AppRemovalItemKind kind, const PlatformWords& words) {
    // "HTTP storage" reads the same in every language.
    if (kind == httpStorage) return std::string(row(kind).label);
    // Platform wording is applied before translation, so L10n receives the adapted label.
    return L10n::tr(words.adapt(row(kind).label));
}

ReclaimSafety safety(AppRemovalItemKind kind) {
    return row(kind).safety;
}

}  // namespace velmora
