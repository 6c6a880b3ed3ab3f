/*
 * Each field passes through a converter that yields nothing for an unusable value, then through
 * one gate inside chips() that asks AskFilterPlausibility and checks the slot. chips() first
 * collects the slots the parse holds, then offers sizes, kind, category, folder, date ranges and
 * never-opened in that order. An accepted clause claims its slot at once, so when two clauses
 * share a slot the earlier offer wins. A rejected field is skipped and does not stop the later
 * ones.
 */
#include "Ask/AskFilterGuess.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Ask/AskFilterPlausibility.hpp"
#include "Ask/CalendarMoment.hpp"
#include "Platform/TextDecoding.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

using Clause = AskFilterClause;

bool isLineBreak(UChar32 c) {
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A decimal integer with an optional sign, ASCII digits only.
std::optional<long long> integer(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty pieces are dropped, so a leading, trailing or doubled separator adds nothing: "/a//b/"
// gives "a" and "b". The pieces are views into the caller's text and must not outlive it.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto at = text.find(separator, start);
        const auto end = at == std::string_view::npos ? text.size() : at;
        if (end > start) out.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// The range test comes before the multiplication, so the product cannot overflow: 1500 becomes
// 1,500,000,000 bytes, and the upper limit of 100,000,000 becomes 100,000,000,000,000.
std::optional<std::int64_t> megabytes(const std::optional<std::int64_t>& value) {
    if (!value || *value < 1 || *value > AskFilterGuess::maxSizeMBAllowed) return std::nullopt;
    return *value * 1'000'000;
}

}  // namespace

std::optional<Date> AskFilterGuess::date(const std::optional<std::string>& text, Date now,
                                         const Calendar& calendar) {
    if (!text) return std::nullopt;
    // Line breaks are not trimmed here: one left after "2025-03-05" stays in the last piece, which
    // then fails as a number.
    const auto blank = [](UChar32 c) { return u_isUWhiteSpace(c) && !isLineBreak(c); };
    const auto trimmedText = trimmingCodePoints(*text, blank);
    if (trimmedText.empty()) return std::nullopt;
    const auto parts = pieces(trimmedText, '-');
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    if (PromptFormat::characterCount(parts[0]) != 4) return std::nullopt;
    const auto year = integer(parts[0]);
    const auto month = integer(parts[1]);
    // A text without a day stands for the first of its month: "2025-03" becomes the start of March
    // 1, 2025.
    const auto day = parts.size() == 3 ? integer(parts[2]) : std::optional<long long>(1);
    if (!year || *year < 1970 || *year > 9999) return std::nullopt;
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    const auto seconds =
        calendar.makeDate(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
    if (!seconds) return std::nullopt;
    // Reading the date back catches a calendar that rolls an impossible day over: if 2025-02-30
    // became March 2, the day would come back as 2, not 30, and the text is refused.
    const auto fields = calendar.components(*seconds);
    if (!fields || fields->day != *day) return std::nullopt;
    const auto result = calendar_moment::date(*seconds);
    if (!result || *result > now) return std::nullopt;
    return result;
}

std::optional<std::string> AskFilterGuess::cleanFolder(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto space = [](UChar32 c) { return u_isUWhiteSpace(c) || isLineBreak(c); };
    std::string_view path = trimmingCodePoints(*text, space);
    if (path.empty()) return std::nullopt;
    if (path != "~" && !path.starts_with("~/") && !path.starts_with("/")) return std::nullopt;
    for (const auto piece : pieces(path, '/')) {
        // Only a whole piece counts, so "/a/../b" is refused while "/a/..b" passes.
        if (piece == "..") return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(path.data());
    const auto length = static_cast<int32_t>(path.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // The trim above took line breaks off the ends, so this finds those inside the path.
        if (c == 0 || isLineBreak(c)) return std::nullopt;
    }
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // The size condition of the loop above keeps "/" itself, while "~/" is shortened to "~".
    return std::string(path);
}

std::vector<AskFilterChip> AskFilterGuess::chips(const AskFilterParse& parse, Date now,
                                                 const Calendar& calendar) const {
    std::set<std::string> taken;
    bool parsedKind = false;
    for (const auto& chip : parse.chips) {
        // An implicit chip does not claim its slot, so the model can still offer a clause for the
        // slot of the added size floor.
        if (chip.origin != AskFilterOrigin::implicit) taken.insert(chip.clause.slot());
        parsedKind = parsedKind || std::holds_alternative<Clause::Kind>(chip.clause.value);
    }
    const AskFilterPlausibility plausibility(parse.unparsed);
    std::string phrase;
    for (std::size_t i = 0; i < parse.unparsed.size(); ++i) phrase += (i == 0 ? "" : " ") + parse.unparsed[i];

    std::vector<AskFilterChip> out;
    const auto offer = [&](Clause clause) {
        if (!plausibility.allows(clause)) return;
        // The slot is read before the clause is moved into the chip. A clause refused as
        // implausible never reaches this point and leaves its slot free.
        auto slot = clause.slot();
        if (taken.contains(slot)) return;
        taken.insert(std::move(slot));
        out.push_back({std::move(clause), AskFilterOrigin::appleIntelligence, phrase});
    };

    if (const auto bytes = megabytes(minSizeMB)) offer(Clause::minSize(*bytes));
    if (const auto bytes = megabytes(maxSizeMB)) offer(Clause::maxSize(*bytes));
    // A parsed kind chip blocks the model's kind whatever slot either of them has.
    if (kind && !parsedKind) offer(Clause::kind(*kind));
    if (category) offer(Clause::category(*category));
    if (const auto path = cleanFolder(folder)) offer(Clause::folder(*path));
    const struct {
        AskDateField field;
        const std::optional<std::string>& after;
        const std::optional<std::string>& before;
    } dates[] = {{AskDateField::added, addedAfter, addedBefore},
                 {AskDateField::modified, modifiedAfter, modifiedBefore},
                 {AskDateField::opened, openedAfter, openedBefore}};
    // An unusable bound counts as a missing one, so a valid start with a future end becomes a
    // range with only a start. Two bounds must be in strict order: the same day given as both
    // start and end is dropped.
    for (const auto& range : dates) {
        const auto start = date(range.after, now, calendar);
        const auto end = date(range.before, now, calendar);
        if (!start && !end) continue;
        if (start && end && *start >= *end) continue;
        offer(Clause::date(range.field, AskDateBound{start, end}));
    }
    if (neverOpened.value_or(false)) offer(Clause::neverOpened());
    return out;
}

}  // namespace velmora
