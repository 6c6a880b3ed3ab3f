/*
 * Turns a growth subject into a title for people and a compact key for reloading. Each factory
 * fills one of the two optional members and leaves the other empty. With neither set, the title
 * and the key are both empty strings.
 */
#include "Features/Explain/GrowthExplainSubject.hpp"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "DateRange/DateSeconds.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Query/PromptFormat.hpp"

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
    // For an interval that ends on March 31 at midnight, the last moment falls on March 30, which
    // is the day the title names.
    std::string out =
        DateText::localized(period->interval.start, "yMMMd", calendar, locale) + " to " +
        DateText::localized(last, "yMMMd", calendar, locale) + ", " +
        (period->field == FileDateField::added ? L10n::tr("by Date Added") : L10n::tr("by Modified"));
    if (period->root) out += ", " + L10n::tr("in {}", abbreviateHome(*period->root));
    return out;
}

namespace {

// Seconds in the shortest fixed form that reads back, always with a fraction:
// 86400 gives "86400.0", never "86400" or "8.64e+04".
std::string secondsText(Date date) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, secondsSince1970(date), std::chars_format::fixed);
    // to_chars writes no terminating zero, so the text ends at the pointer it returns.
    std::string out(buffer, written.ptr);
    if (out.find('.') == std::string::npos) out += ".0";
    return out;
}

}  // namespace

std::string GrowthExplainSubject::key() const {
    // The root comes last, so a bar inside a folder name cannot shift the fields before it.
    if (period)
        return fmt::format("p|{}|{}|{}|{}", secondsText(period->interval.start),
                           secondsText(period->interval.end), toText(period->field),
                           period->root.value_or(""));
    if (!event) return {};
    // The attribution enters the key as a character count, which keeps the key short: event 7 with
    // a growth of 500 and no attribution starts with "e|7|500|" and ends with "|0".
    const std::size_t characters =
        event->attributionJSON ? PromptFormat::characterCount(*event->attributionJSON) : 0;
    return fmt::format("e|{}|{}|{}|{}", event->id, event->deltaBytes, rawValue(event->attributionState),
                       characters);
}

}  // namespace velmora
