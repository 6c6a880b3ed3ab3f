// The facts of a developer-cache row's content.
#include "Design/Components/CacheRowFacts.hpp"

#include "Design/Components/ConsequenceText.hpp"
#include "Design/Components/ProtectionPill.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

SafetyTier CacheRowFacts::tier(const DevCacheRecord& record) {
    // An unreadable text falls to the middle tier, so the row is shown neither as automatic nor as
    // destructive.
    return SafetyTiers::fromRaw(record.safety).value_or(SafetyTier::confirm);
}

std::string CacheRowFacts::tierTone(SafetyTier tier) {
    switch (tier) {
        case SafetyTier::autoTier:
            return "ok";
        case SafetyTier::confirm:
            return "warn";
        case SafetyTier::destructive:
            return "danger";
    }
    // Reached only by a value outside the three enumerators. It gives the same tone as confirm, in
    // line with the fallback in tier().
    return "warn";
}

std::string CacheRowFacts::location(const DevCacheRecord& record, const std::string& home) {
    // A leading slash is what tells a real path from a pseudo-location; the latter is described by
    // the record's title instead.
    if (record.path.starts_with('/')) return abbreviateHome(record.path, home);
    return L10n::tr("{}, inside its disk image", VisibleName::of(record.displayTitle()));
}

// Gathers everything the row shows into one map, whose keys the view reads by name, so a renamed
// key has to be renamed there too. The tier is resolved once, which keeps the pill's text and its
// tone in agreement.
QVariantMap CacheRowFacts::of(const DevCacheRecord& record, const std::optional<std::string>& title,
                              bool showsConsequence, const ProtectionRowState& protection,
                              const std::string& home) {
    const SafetyTier shown = tier(record);
    // The flag alone is not enough: consequenceText also checks the stored safety text, so a row
    // that is not destructive ends up with an empty string here.
    const auto consequence = showsConsequence ? consequenceText(record) : std::nullopt;
    // The title falls back to the detector's name only when the caller passes none; an empty title
    // that is present is kept. The size goes out as a double, exact up to 2^53 bytes, beside its
    // formatted text.
    return {{QStringLiteral("path"), QtPath::text(record.path)},
            {QStringLiteral("title"), qtText(VisibleName::of(title.value_or(record.detectorName)))},
            {QStringLiteral("location"), qtText(location(record, home))},
            {QStringLiteral("locationHelp"), qtText(VisibleName::of(record.path))},
            {QStringLiteral("consequence"), qtText(consequence.value_or(std::string()))},
            {QStringLiteral("protection"), ProtectionPill::content(protection, home)},
            {QStringLiteral("tier"), qtText(std::string(SafetyTiers::rawValue(shown)))},
            {QStringLiteral("tierTone"), qtText(tierTone(shown))},
            {QStringLiteral("bytes"), static_cast<double>(record.sizeBytes)},
            {QStringLiteral("sizeText"), qtText(ByteUnits::format(record.sizeBytes, " "))}};
}

}  // namespace velmora
