/*
 * Converts a summary source to a fixed text and back, and to the caption shown to the user.
 * fromRaw searches through rawValue, so the texts are spelled in one place only.
 */
#include "Messages/InvestigationSummarySource.hpp"

#include "Model/L10n.hpp"

namespace velmora::InvestigationSummarySources {

std::string_view rawValue(InvestigationSummarySource source) {
    switch (source) {
        case InvestigationSummarySource::builtIn: return "builtIn";
        case InvestigationSummarySource::appleIntelligence: return "appleIntelligence";
        case InvestigationSummarySource::claude: return "claude";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from a stray
    // integer.
    return "builtIn";
}

// The match is exact: "claude" is found, "Claude" is not. A new enumerator has to join this list
// as well as the switches, or its own text would not read back.
std::optional<InvestigationSummarySource> fromRaw(std::string_view text) {
    for (auto source : {InvestigationSummarySource::builtIn, InvestigationSummarySource::appleIntelligence,
                        InvestigationSummarySource::claude}) {
        if (rawValue(source) == text) return source;
    }
    return std::nullopt;
}

std::string label(InvestigationSummarySource source) {
    switch (source) {
        case InvestigationSummarySource::builtIn: return "Built-in";
        case InvestigationSummarySource::appleIntelligence: return L10n::tr("Apple Intelligence");
        case InvestigationSummarySource::claude: return L10n::tr("Claude");
    }
    return "Built-in";
}

}  // namespace velmora::InvestigationSummarySources
