/*
 * Turns a reclaim plan into the lines a language model reads. It adds up the total, makes one pass
 * per safety tier, then ranks the items by size and lists the largest before one closing line for
 * the rest. The sums are worked out here, so the model only has to repeat them.
 */
#include "Explain/PlanSummaryPrompt.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

std::string_view tierWord(ReclaimSafety safety) {
    switch (safety) {
        case ReclaimSafety::auto_: return "auto";
        case ReclaimSafety::confirm: return "confirm";
        case ReclaimSafety::destructive: return "destructive";
    }
    // Reached only by a value outside the three enumerators; it then reads as the middle tier.
    return "confirm";
}

std::string_view planTierText(PlanTier tier) {
    switch (tier) {
        case PlanTier::auto_: return "auto (no extra confirmation)";
        case PlanTier::requiresConfirmation: return "confirm";
        case PlanTier::requiresConsequenceWarning: return "destructive (consequence warning shown)";
    }
    return "confirm";
}

// Only a count of exactly one takes the singular, so an empty plan reads "0 items".
std::string_view items(std::int64_t count) { return count == 1 ? "item" : "items"; }

}  // namespace

// The kind decides which half of the source holds the name: `first` for developer caches and
// paths, `second` for app data and unused items.
std::string PlanSummaryPrompt::sourceName(const ReclaimSource& source) {
    switch (source.kind) {
        case ReclaimSource::Kind::devCache: return source.first + " cache";
        case ReclaimSource::Kind::appBundle: return source.second + " app data";
        case ReclaimSource::Kind::path: return source.first;
        case ReclaimSource::Kind::unused: return "unused " + source.second;
    }
    return source.first;
}

std::string PlanSummaryPrompt::prompt(const ReclaimPlan& plan, std::size_t maxItems, std::string_view home) {
    std::int64_t total = 0;
    for (const auto& item : plan.items) total += item.sizeBytes;
    const auto count = static_cast<std::int64_t>(plan.items.size());

    std::vector<std::string> lines;
    lines.push_back(fmt::format("Plan total: {} in {} {}.", PromptFormat::bytes(total), count, items(count)));
    lines.push_back(fmt::format("Plan confirmation tier: {}.", planTierText(plan.tier())));

    std::vector<std::string> tiers;
    // A fixed order, mildest tier first. A tier without items is left out: two auto items and one
    // destructive item give two parts joined by "; " and no confirm part.
    for (auto tier : {ReclaimSafety::auto_, ReclaimSafety::confirm, ReclaimSafety::destructive}) {
        std::int64_t n = 0;
        std::int64_t bytes = 0;
        for (const auto& item : plan.items) {
            if (item.safety != tier) continue;
            ++n;
            bytes += item.sizeBytes;
        }
        if (n > 0) tiers.push_back(fmt::format("{}: {} {}, {}", tierWord(tier), n, items(n), PromptFormat::bytes(bytes)));
    }
    lines.push_back(fmt::format("Items per tier: {}.", fmt::join(tiers, "; ")));
    lines.emplace_back("Items, largest first:");

    // Pointers let the list be ranked without copying items or touching the const plan, which
    // outlives them.
    std::vector<const ReclaimPlanItem*> sorted;
    for (const auto& item : plan.items) sorted.push_back(&item);
    // Stable, so items of equal size keep their plan order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ReclaimPlanItem* a, const ReclaimPlanItem* b) { return a->sizeBytes > b->sizeBytes; });
    // Keeps the index in range when the plan has fewer items than `maxItems`.
    const std::size_t shown = std::min(maxItems, sorted.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& item = *sorted[i];
        lines.push_back(fmt::format("- {}, {}, {}, tier {}",
                                    PromptFormat::sanitized(sourceName(item.source), PromptFormat::maxNameLength),
                                    PromptFormat::quotedPath(item.filePath().value_or(item.path), home),
                                    PromptFormat::bytes(item.sizeBytes), tierWord(item.safety)));
    }
    // With 25 items and `maxItems` 20, indexes 20 to 24 are summed here, so the listed sizes and
    // this line together cover the plan total.
    if (sorted.size() > shown) {
        std::int64_t rest = 0;
        for (std::size_t i = shown; i < sorted.size(); ++i) rest += sorted[i]->sizeBytes;
        lines.push_back(fmt::format("- and {} more items totalling {}", sorted.size() - shown, PromptFormat::bytes(rest)));
    }
    lines.emplace_back("Write the summary.");
    return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace velmora
