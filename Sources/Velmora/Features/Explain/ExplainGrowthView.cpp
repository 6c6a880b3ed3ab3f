/*
 * Turns a growth subject into an explanation, taking the first source that can serve it: an
 * event's stored document, then its attribution rows against a scan, then those rows alone. The
 * event is tested before the period, so a subject holding both is explained as an event, and one
 * holding neither gets a default-made explanation without touching the store. Time zone and home
 * folder are read again on each call.
 */
#include "Features/Explain/ExplainGrowthView.hpp"

#include <vector>

#include "Features/Explain/ExplainGrowthError.hpp"
#include "Investigation/GrowthExplainer.hpp"
#include "Investigation/GrowthExplanationDocument.hpp"
#include "Investigation/GrowthIndexExplainer.hpp"
#include "Investigation/GrowthSubject.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

GrowthExplanation explainEvent(const GrowthEvent& event, IndexStore& store,
                               const std::optional<std::string>& scanId) {
    const std::string timeZone = Calendar::system().timeZoneId();
    // A stored explanation ends the call here, so neither the store nor the scan id plays a part
    // in it.
    if (auto stored = GrowthExplanationDocument::storedFor(event, HomeFolder::path(), timeZone))
        return std::move(*stored);
    const auto attribution = event.attribution();
    // Without an attribution the list stays empty and the snapshot count unset, yet the explainer
    // still runs on the subject.
    std::vector<GrowthItem> items;
    if (attribution)
        for (const auto& row : attribution->rows)
            items.push_back(GrowthItem{row.path, row.deltaBytes, std::string(rawValue(row.source))});
    const auto subject = GrowthSubject::event(event, attribution);
    const auto snapshots = attribution ? attribution->localSnapshotCount : std::nullopt;
    const std::string home = HomeFolder::path();
    if (scanId) return GrowthIndexExplainer::explainGrowth(store, *scanId, items, subject, home, snapshots);
    const GrowthExplanationContext context(home, {}, {}, {}, snapshots, {}, timeZone);
    return GrowthExplainer::explain(items, subject, context);
}

}  // namespace

GrowthExplanation ExplainGrowthView::explain(const GrowthExplainSubject& subject, IndexStore& store,
                                             const std::optional<std::string>& scanId) {
    if (subject.event) return explainEvent(*subject.event, store, scanId);
    if (!subject.period) return {};
    // Checked only after the event's branch, because an event can be explained without a scan.
    if (!scanId) throw ExplainGrowthError(ExplainGrowthError::Kind::noScan);
    return GrowthIndexExplainer::explainPeriod(store, *scanId, subject.period->interval,
                                               subject.period->field, subject.period->root,
                                               HomeFolder::path(), std::nullopt);
}

}  // namespace velmora
