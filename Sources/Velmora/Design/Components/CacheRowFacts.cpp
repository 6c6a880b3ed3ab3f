// The facts of a developer-cache row's content.
#include "Design/Components/CacheRowFacts.hpp"

#include "Design/Components/ConsequenceText.hpp"
#include "Design/Components/ProtectionPill.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

SafetyTier CacheRowFacts::tier(const DevCacheRecord& record) {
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
    return "warn";
}

std::string CacheRowFacts::location(const DevCacheRecord& record, const std::string& home) {
    if (record.path.starts_with('/')) return abbreviateHome(record.path, home);
    return L10n::tr("{}, inside its disk image", record.displayTitle());
}

QVariantMap CacheRowFacts::of(const DevCacheRecord& record, const std::optional<std::string>& title,
                              bool showsConsequence, const ProtectionRowState& protection,
                              const std::string& home) {
    const SafetyTier shown = tier(record);
    const auto consequence = showsConsequence ? consequenceText(record) : std::nullopt;
    return {{QStringLiteral("path"), q(record.path)},
            {QStringLiteral("title"), q(title.value_or(record.detectorName))},
            {QStringLiteral("location"), q(location(record, home))},
            {QStringLiteral("locationHelp"), q(record.path)},
            {QStringLiteral("consequence"), q(consequence.value_or(std::string()))},
            {QStringLiteral("protection"), ProtectionPill::content(protection, home)},
            {QStringLiteral("tier"), q(std::string(SafetyTiers::rawValue(shown)))},
            {QStringLiteral("tierTone"), q(tierTone(shown))},
            {QStringLiteral("bytes"), static_cast<double>(record.sizeBytes)},
            {QStringLiteral("sizeText"), q(ByteUnits::format(record.sizeBytes, " "))}};
}

}  // namespace velmora
