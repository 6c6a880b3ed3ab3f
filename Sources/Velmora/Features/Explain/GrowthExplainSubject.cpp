#include "Features/Explain/GrowthExplainSubject.hpp"

#include <chrono>

#include "Design/Formatting/Formatting.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"

namespace velmora {

GrowthExplainSubject GrowthExplainSubject::forPeriod(DateInterval interval, FileDateField field,
                                                     std::optional<std::string> root) {
    return {Period{interval, field, std::move(root)}, std::nullopt};
}

GrowthExplainSubject GrowthExplainSubject::forEvent(GrowthEvent event) {
    return {std::nullopt, std::move(event)};
}

std::string GrowthExplainSubject::title(const Calendar& calendar, const std::string& locale) const {
    if (event) return L10n::tr("Growth event {}", event->id);
    if (!period) return {};
    // The interval ends at the first moment after its last day.
    const Date last = period->interval.end - std::chrono::microseconds(1);
    std::string out =
        DateText::localized(period->interval.start, "yMMMd", calendar, locale) + " to " +
        DateText::localized(last, "yMMMd", calendar, locale) + ", " +
        (period->field == FileDateField::added ? L10n::tr("by Date Added") : L10n::tr("by Modified"));
    if (period->root) out += ", " + L10n::tr("in {}", abbreviateHome(*period->root));
    return out;
}

}  // namespace velmora
