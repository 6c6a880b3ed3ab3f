// Watch-rule texts. Only the header label and the weekly title and empty
// body are looked up; the rest are built in English from figures and names.
#include "DiskWatch/WatchRuleCopy.hpp"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "DiskWatch/WatchRuleSettings.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::WatchRuleCopy {

namespace {

// The transparent comparator lets contains() take a string_view without building a string. Names
// match exactly, case included.
const std::set<std::string, std::less<>> modelStores{"Ollama", "HuggingFace", "LMStudio", "DockerModels"};

// Shows a negative size as zero. weekly() calls shortBytes directly for its change figure because
// that one must keep its sign.
std::string ruleSize(std::int64_t bytes) {
    return GrowthExplainer::shortBytes(std::max<std::int64_t>(bytes, 0));
}

// Each word brings its own leading space, so subject() can append it as it is. The first match
// decides, and a source in none of the groups counts as caches.
std::string_view holdsWord(std::string_view source) {
    if (source == "Docker") return "";
    if (modelStores.contains(source)) return " models";
    if (DevCacheRecord::agentModelDetectorNames().contains(source)) return " leftovers";
    return " caches";
}

// The 64-bit operands are widened first, so the difference of two extreme figures cannot overflow.
__int128 overBy(const WatchRuleNotice& notice) {
    return static_cast<__int128>(notice.currentBytes) - notice.limitBytes;
}

}  // namespace

std::string subject(std::string_view source) {
    std::string name = WatchRuleSettings::displayName(source);
    const std::string_view word = holdsWord(source);
    // A display name that already ends in the word does not get it twice. Every string ends with
    // the empty word, so Docker's name stays bare.
    if (!name.ends_with(word)) name += word;
    return name;
}

NotificationText notification(const WatchRuleNotice& notice, bool planReady) {
    std::string body = ruleSize(notice.currentBytes) + " now";
    if (planReady) body += ", plan ready";
    // The title gives the step reached, not the limit: the engine sets it to the limit plus level
    // times step, so it equals the limit only at level 0.
    return {subject(notice.source) + " passed " + ruleSize(notice.stepBytes), std::move(body)};
}

NotificationText batch(const std::vector<WatchRuleNotice>& notices) {
    // Sorts a copy by excess, not by size: 48 GB against a limit of 40 comes before 60 GB against
    // 55. Equal excesses keep the caller's order.
    std::vector<WatchRuleNotice> ordered = notices;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return overBy(a) > overBy(b); });
    std::string body;
    for (std::size_t i = 0; i < ordered.size() && i < 2; ++i) {
        if (i > 0) body += ", ";
        body += WatchRuleSettings::displayName(ordered[i].source) + " " + ruleSize(ordered[i].currentBytes);
    }
    // Two tools are named above, so five notices end in " +3 more".
    if (ordered.size() >= 3) body += fmt::format(" +{} more", ordered.size() - 2);
    return {fmt::format("{} tools passed their limits", notices.size()), std::move(body)};
}

std::string confirmLine(std::int64_t bytes) {
    return "+" + ruleSize(bytes) + " to confirm in Dev Caches";
}

std::optional<std::string> menuLine(const std::vector<WatchRuleStatus>& statuses) {
    // Only the first status is described and the rest are merely counted, so the caller must pass
    // a list already filtered and sorted, as WatchRuleEngine::overLimit returns it.
    if (statuses.empty() || !statuses.front().currentBytes) return std::nullopt;
    const auto& first = statuses.front();
    std::string line = WatchRuleSettings::displayName(first.source) + " " + ruleSize(*first.currentBytes) +
                       ", over " + ruleSize(first.limitBytes);
    if (statuses.size() > 1) line += fmt::format(" +{} more", statuses.size() - 1);
    return line;
}

std::string headerLabel(std::optional<std::int64_t> limitBytes) {
    if (!limitBytes) return L10n::tr("Alert");
    return L10n::tr("Alert over {}", ruleSize(*limitBytes));
}

NotificationText weekly(const WatchWeeklySummary& summary) {
    const std::int64_t change = summary.usedChangeBytes;
    // shortBytes writes the "-" of a shrinking week itself, also for the most negative count.
    const std::string figure = change >= 0 ? "+" + GrowthExplainer::shortBytes(change)
                                           : GrowthExplainer::shortBytes(change);
    std::string body;
    for (const auto& growth : summary.sources) {
        if (!body.empty()) body += ", ";
        body += WatchRuleSettings::displayName(growth.source) + " " + ruleSize(growth.bytes);
    }
    // The full stop is added only after listed sources, so an over-limit tool on its own starts
    // the body.
    if (summary.overSource) {
        if (!body.empty()) body += ". ";
        body += WatchRuleSettings::displayName(*summary.overSource) + " over its limit";
    }
    if (body.empty()) body = L10n::tr("Open to see where");
    return {L10n::tr("This week {}", figure), std::move(body)};
}

}  // namespace velmora::WatchRuleCopy
