// Names and labels of the age buckets.
#include "Query/AgeBucket.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace {

// The two flags tell which labels pass through L10n::tr; a label whose flag is false is returned
// as written here, whatever the language.
struct Names {
    std::string_view raw;
    std::string_view shortLabel;
    bool shortLocalised;
    std::string_view display;
    bool displayLocalised;
};

// Indexed by the numeric value of AgeBucket, so the rows must stay in the order of the enum;
// swapping two rows would still compile but give both buckets the wrong names.
constexpr std::array<Names, 6> names{{
    {"last7Days", "7d", false, "Last 7 days", true},
    {"last30Days", "30d", false, "8 to 30 days", false},
    {"last6Months", "6mo", false, "1 to 6 months", false},
    {"lastYear", "1y", false, "6 to 12 months", false},
    {"older", "Older", true, "Over a year", true},
    {"undated", "None", true, "No date", true},
}};

}  // namespace

std::string_view AgeBuckets::rawValue(AgeBucket bucket) { return names[static_cast<std::size_t>(bucket)].raw; }

std::optional<AgeBucket> AgeBuckets::fromRaw(std::string_view text) {
    // Compares raw names only, exactly and case-sensitively: "older" is found, while the labels
    // "Older" and "7d" give nothing.
    for (const auto bucket : allCases) {
        if (rawValue(bucket) == text) return bucket;
    }
    return std::nullopt;
}

std::string AgeBuckets::shortLabel(AgeBucket bucket) {
    const auto& n = names[static_cast<std::size_t>(bucket)];
    return n.shortLocalised ? L10n::tr(n.shortLabel) : std::string(n.shortLabel);
}

std::string AgeBuckets::displayName(AgeBucket bucket) {
    const auto& n = names[static_cast<std::size_t>(bucket)];
    return n.displayLocalised ? L10n::tr(n.display) : std::string(n.display);
}

}  // namespace velmora
