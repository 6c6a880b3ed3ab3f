// The date words of the filter parser: spans counted back from today, days,
// years and calendar dates, date phrases, date-field phrases with their
// negations, and the dates that stand without a field word (bounds on the
// date added). Every date is reckoned in the parser's calendar from its `now`.
#include <charconv>
#include <cmath>

#include "Ask/CalendarMoment.hpp"
#include "Ask/Parser.hpp"
#include "Ask/ParserTables.hpp"

namespace velmora {

namespace {

// The calendar week is used for "this week" through interval(). Shifts by weeks do not come
// through here, as adding() turns them into days first.
CalendarUnit calendarUnit(Parser::TimeUnit unit) {
    switch (unit) {
        case Parser::TimeUnit::day:
            return CalendarUnit::day;
        case Parser::TimeUnit::week:
            return CalendarUnit::weekOfYear;
        case Parser::TimeUnit::month:
            return CalendarUnit::month;
        case Parser::TimeUnit::year:
            break;
    }
    return CalendarUnit::year;
}

// A decimal integer with an optional sign, and nothing else.
std::optional<long long> dateInteger(std::string_view text) {
    // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand; a second
    // one is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "5th" is no integer here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> splitAtDashes(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto dash = text.find('-');
        const auto piece = text.substr(0, dash);
        // Empty pieces are dropped, so leading, trailing or doubled dashes do not count:
        // "2024-03-" yields the same two pieces as "2024-03".
        if (!piece.empty()) pieces.push_back(piece);
        if (dash == std::string_view::npos) break;
        text.remove_prefix(dash + 1);
    }
    return pieces;
}

}  // namespace

std::optional<double> Parser::adding(TimeUnit unit, int amount, double moment) const {
    // Weeks are counted as seven days, as the date words define them.
    if (unit == TimeUnit::week) return calendar_.adding(CalendarUnit::day, amount * 7, moment);
    return calendar_.adding(calendarUnit(unit), amount, moment);
}

// A missing side stays open. A side that is given but does not fit a date makes the whole bound
// fail, since dropping it would silently widen the range.
std::optional<AskDateBound> Parser::bound(std::optional<double> start, std::optional<double> end) const {
    AskDateBound result;
    if (start) {
        result.start = calendar_moment::date(*start);
        if (!result.start) return std::nullopt;
    }
    if (end) {
        result.end = calendar_moment::date(*end);
        if (!result.end) return std::nullopt;
    }
    return result;
}

bool Parser::claimAdded(Index begin, Index end, std::optional<double> start, std::optional<double> stop) {
    const auto range = bound(start, stop);
    // False means that the bound could not be made and the tokens are untouched, so the caller may
    // try another reading. True means that they were taken, even when claim() rejected them for a
    // filled slot, and the caller must step past them.
    if (!range) return false;
    claim(begin, end, AskFilterClause::date(AskDateField::added, *range));
    return true;
}

std::optional<Parser::Span> Parser::span(Index i) const {
    const auto n = number(i);
    if (!n || n->length < 1) return std::nullopt;
    const auto unitWord = word(i + n->length);
    if (!unitWord) return std::nullopt;
    const auto& units = tables().timeUnits;
    const auto unit = units.find(*unitWord);
    if (unit == units.end()) return std::nullopt;
    const double v = n->value;
    const bool half = v == 0.5;
    // Allows whole numbers from 1 to 100 and exactly one half. "1.5 years" and "200 days" are no
    // spans. The check also keeps the cast to int and the products below in range.
    if (!(v > 0 && v <= 100) || (!half && v != std::trunc(v))) return std::nullopt;
    const int c = static_cast<int>(v);
    std::optional<double> date;
    switch (unit->second) {
        case TimeUnit::day:
            // One half truncates to 0, so the test for less than 2 gives a full day back for both
            // half a day and one day.
            date = adding(TimeUnit::day, c < 2 ? -1 : -c, startOfToday());
            break;
        case TimeUnit::week:
            // Fixed day counts stand in for halves: 3 days for half a week and 15 for half a
            // month, while half a year is 6 calendar months. "3 weeks" goes back 21 days.
            date = half ? adding(TimeUnit::day, -3, startOfToday()) : adding(TimeUnit::day, -7 * c, startOfToday());
            break;
        case TimeUnit::month:
            date = half ? adding(TimeUnit::day, -15, startOfToday()) : adding(TimeUnit::month, -c, startOfToday());
            break;
        case TimeUnit::year:
            date = half ? adding(TimeUnit::month, -6, startOfToday()) : adding(TimeUnit::year, -c, startOfToday());
            break;
    }
    if (!date) return std::nullopt;
    // The extra token is the unit word.
    return Span{*date, n->length + 1};
}

std::optional<int> Parser::day(Index i) const {
    const auto w = word(i);
    if (!w) return std::nullopt;
    std::string_view rest = *w;
    for (const std::string_view suffix : {"st", "nd", "rd", "th"}) {
        // Turns "5th" into "5". The suffix is not checked against the number, so "3th" is read as
        // 3 as well.
        if (rest.ends_with(suffix)) rest.remove_suffix(2);
    }
    if (rest.size() > 2) return std::nullopt;
    const auto value = dateInteger(rest);
    // Only the general range is checked here; whether the month has such a day is left to
    // makeDate().
    if (!value || *value < 1 || *value > 31) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> Parser::year(Index i) const {
    const auto w = word(i);
    // The length test comes before the number, so a short number such as "12" stays available as a
    // day or an amount.
    if (!w || w->size() != 4) return std::nullopt;
    const auto value = dateInteger(*w);
    // Before 1970 no year is read, also when the current year lies before it.
    if (!value || *value < 1970 || *value > currentYear()) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> Parser::makeDate(int year, int month, int day) const {
    const auto date = calendar_.makeDate(year, month, day);
    if (!date) return std::nullopt;
    const auto fields = calendar_.components(*date);
    // Reads the date back and compares it, so a day that the calendar rolled into the next month,
    // such as 30 February turning into a day in March, counts as no date.
    if (!fields || fields->year != year || fields->month != month || fields->day != day) return std::nullopt;
    return date;
}

std::optional<double> Parser::recent(int month, std::optional<int> dayOfMonth) const {
    const int d = dayOfMonth.value_or(1);
    const int y = currentYear();
    // Takes this year's date unless it still lies ahead, then last year's. In May 2024 "march"
    // means 1 March 2024 and "august" means 1 August 2023.
    for (const int candidate : {y, y - 1}) {
        const auto date = makeDate(candidate, month, d);
        if (date && *date <= now_) return date;
    }
    // Only a day that is rare goes further back: the last 29 February.
    for (int candidate = y - 2; candidate >= y - 8; --candidate) {
        if (const auto date = makeDate(candidate, month, d)) return date;
    }
    return std::nullopt;
}

// Tries the readings in the numbered order and takes the first that fits. Once a form is
// recognised but cannot be computed, the method gives up instead of trying the next form. The end
// of a point is exclusive.
std::optional<Parser::Point> Parser::point(Index i) const {
    const auto w = word(i);
    if (!w) return std::nullopt;
    const auto& t = tables();
    const double sod = startOfToday();
    auto unitAt = [&](Index at) -> std::optional<TimeUnit> {
        const auto unitWord = word(at);
        if (!unitWord) return std::nullopt;
        const auto found = t.timeUnits.find(*unitWord);
        return found == t.timeUnits.end() ? std::nullopt : std::optional<TimeUnit>(found->second);
    };
    auto monthAt = [&](Index at) -> std::optional<int> {
        const auto monthWord = word(at);
        if (!monthWord) return std::nullopt;
        const auto found = t.months.find(*monthWord);
        return found == t.months.end() ? std::nullopt : std::optional<int>(found->second);
    };

    // 1, 2. Today and yesterday.
    if (*w == "today") {
        // The end is the start of tomorrow, found by the calendar rather than by adding 86400
        // seconds, so a day with a clock change is still whole.
        const auto end = adding(TimeUnit::day, 1, sod);
        if (!end) return std::nullopt;
        return Point{sod, end, 1};
    }
    if (*w == "yesterday") {
        const auto start = adding(TimeUnit::day, -1, sod);
        if (!start) return std::nullopt;
        return Point{*start, sod, 1};
    }
    // 3. "this week": from the start of the calendar's day, week, month or year.
    if (*w == "this") {
        if (const auto unit = unitAt(i + 1)) {
            if (*unit == TimeUnit::day) return Point{sod, std::nullopt, 2};
            // This is the calendar's own period around now, unlike "last week" below, which simply
            // counts seven days back from the start of today.
            const auto interval = calendar_.interval(calendarUnit(*unit), now_);
            if (!interval) return std::nullopt;
            return Point{interval->start, std::nullopt, 2};
        }
    }
    // 4, 5. "last week", "past 3 months", "the last 3 days", "last march".
    const Index t0 = *w == "the" && t.lastOrPast.contains(word(i + 1).value_or("")) ? 1 : 0;
    if (t.lastOrPast.contains(word(i + t0).value_or(""))) {
        // t0 is 1 when a leading "the" was skipped, so u is the word after "last" or "past" and
        // every length below includes that article.
        const Index u = i + t0 + 1;
        if (const auto unit = unitAt(u)) {
            std::optional<double> start;
            switch (*unit) {
                case TimeUnit::day:
                    start = adding(TimeUnit::day, -1, sod);
                    break;
                case TimeUnit::week:
                    start = adding(TimeUnit::day, -7, sod);
                    break;
                case TimeUnit::month:
                    start = adding(TimeUnit::month, -1, sod);
                    break;
                case TimeUnit::year:
                    start = adding(TimeUnit::year, -1, sod);
                    break;
            }
            if (!start) return std::nullopt;
            return Point{*start, std::nullopt, 2 + t0};
        }
        // For "the last 3 days" the length is 1 for the article, 1 for "last" and 2 for the span,
        // 4 in all.
        if (const auto s = span(u)) return Point{s->date, std::nullopt, t0 + 1 + s->length};
        // A named month is a closed period, unlike the spans above: in May 2024 "last march" runs
        // from 1 March up to 1 April 2024.
        if (const auto m = monthAt(u)) {
            const auto r = recent(*m, std::nullopt);
            if (!r) return std::nullopt;
            const auto end = adding(TimeUnit::month, 1, *r);
            if (!end) return std::nullopt;
            return Point{*r, end, 2 + t0};
        }
        // "last" followed by anything else is no date, and no later form is tried.
        return std::nullopt;
    }
    // 6. "3 days ago".
    if (const auto s = span(i); s && word(i + s->length) == "ago") return Point{s->date, std::nullopt, s->length + 1};
    // 7. ISO dates: "2024-03-05", "2024-03".
    const auto pieces = splitAtDashes(*w);
    // Four characters are required for the year, so hyphenated words with a short first part fall
    // through. Years before 1970 can be read in this form, while a bare year cannot.
    if ((pieces.size() == 2 || pieces.size() == 3) && pieces[0].size() == 4) {
        const auto y = dateInteger(pieces[0]);
        const auto m = dateInteger(pieces[1]);
        // The limit on the year, like the one on the day below, makes the casts to int lossless;
        // whether the date exists is for makeDate() to decide.
        if (y && m && *m >= 1 && *m <= 12 && std::abs(*y) < 100'000) {
            const int yy = static_cast<int>(*y);
            const int mm = static_cast<int>(*m);
            if (pieces.size() == 3) {
                const auto d = dateInteger(pieces[2]);
                if (!d || *d < -100'000 || *d > 100'000) return std::nullopt;
                const auto date = makeDate(yy, mm, static_cast<int>(*d));
                // A date in the future ends the reading, and so does one that does not exist, such
                // as "2024-02-30".
                if (!date || *date > now_) return std::nullopt;
                const auto end = adding(TimeUnit::day, 1, *date);
                if (!end) return std::nullopt;
                return Point{*date, end, 1};
            }
            // Without a day the whole month is meant: "2024-03" runs from 1 March up to 1 April.
            const auto date = makeDate(yy, mm, 1);
            if (!date || *date > now_) return std::nullopt;
            const auto end = adding(TimeUnit::month, 1, *date);
            if (!end) return std::nullopt;
            return Point{*date, end, 1};
        }
    }
    // 8. A year: "2023".
    if (const auto y = year(i)) {
        const auto start = makeDate(*y, 1, 1);
        // The end stays absent when the start is, so one test covers both failures.
        const auto end = start ? adding(TimeUnit::year, 1, *start) : std::nullopt;
        if (!end) return std::nullopt;
        return Point{*start, end, 1};
    }
    // 9. Month phrases: "march", "5 march", "the 5th of march", "march 5th 2024".
    Index o = 0;
    std::optional<int> dayOfMonth;
    if (monthAt(i)) {
        // o is the position of the month word. A day may stand before it, with or without "the ...
        // of", or be picked up after it below.
        o = i;
    } else if (const auto d = day(i); d && monthAt(i + 1)) {
        o = i + 1;
        dayOfMonth = d;
    } else if (*w == "the" && day(i + 1) && word(i + 2) == "of" && monthAt(i + 3)) {
        o = i + 3;
        dayOfMonth = day(i + 1);
    } else {
        return std::nullopt;
    }
    const int m = *monthAt(o);
    // Counts the tokens from i through the month word; a day or year found later adds one each.
    Index n = o - i + 1;
    if (!dayOfMonth) {
        // In "march 2024" the number is too long for day(), so it is left to be read as the year.
        if (const auto d = day(o + 1)) {
            dayOfMonth = d;
            ++n;
        }
    }
    // A four-digit number after the month is read as a year or ends the reading.
    if (const auto yearWord = word(i + n); yearWord && yearWord->size() == 4 && dateInteger(*yearWord) && !year(i + n))
        return std::nullopt;
    std::optional<double> start;
    // With a year written out the date is taken literally and refused when it lies ahead; without
    // one recent() picks the latest that has come.
    if (const auto y = year(i + n)) {
        ++n;
        start = makeDate(*y, m, dayOfMonth.value_or(1));
        if (!start || *start > now_) return std::nullopt;
    } else {
        start = recent(m, dayOfMonth);
        if (!start) return std::nullopt;
    }
    // The period is one day when a day was named and one month otherwise.
    const auto end = adding(dayOfMonth ? TimeUnit::day : TimeUnit::month, 1, *start);
    if (!end) return std::nullopt;
    return Point{*start, end, n};
}

std::optional<Parser::FieldPhrase> Parser::field(Index i) const {
    const auto& t = tables();
    const auto negation = matchAny(i, t.negations);
    Index j = i;
    bool never = false;
    if (negation) {
        // Only a phrase that begins with "never" sets this. matchFieldDates() needs it to tell
        // "never opened", which stands by itself, from "not opened", which needs a date.
        never = word(i) == "never";
        j = i + *negation;
        if (word(j) == "been") ++j;
        if (word(j) == "ever") ++j;
    } else if (word(i) == "last") {
        j = i + 1;
    }
    const auto fieldWord = word(j);
    if (!fieldWord) return std::nullopt;
    const auto found = t.fieldWords.find(*fieldWord);
    if (found == t.fieldWords.end()) return std::nullopt;
    const auto [dateField, negatedWord] = found->second;
    // A negation before a word that is negative in itself, such as "not unopened", is not read as
    // a field phrase.
    if (negation && negatedWord) return std::nullopt;
    return FieldPhrase{dateField, negation.has_value() || negatedWord, never, j - i + 1};
}

std::optional<Parser::DateAfterField> Parser::dateAfterField(Index k, bool negated, AskDateField) const {
    const auto w = word(k);
    if (!w) return std::nullopt;
    const auto& t = tables();
    auto result = [&](std::optional<double> start, std::optional<double> end,
                      Index length) -> std::optional<DateAfterField> {
        // Each reading ends here, so a date that does not fit gives nothing. The length counts
        // from k, without the field phrase itself.
        const auto range = bound(start, end);
        if (!range) return std::nullopt;
        return DateAfterField{*range, length};
    };
    // 1-3. since, after, before.
    if (*w == "since") {
        if (const auto p = point(k + 1)) {
            // Negation turns the bound round: "opened since march" starts on 1 March, while "not
            // opened since march" means last opened before 1 March, so that moment becomes the
            // end.
            return negated ? result(std::nullopt, p->start, p->length + 1)
                           : result(p->start, std::nullopt, p->length + 1);
        }
    }
    if (*w == "after" && !negated) {
        // "After march" begins where March ends. A point without an end has only its start to
        // offer.
        if (const auto p = point(k + 1)) return result(p->end.value_or(p->start), std::nullopt, p->length + 1);
    }
    if (*w == "before" && !negated) {
        if (const auto p = point(k + 1)) return result(std::nullopt, p->start, p->length + 1);
    }
    // 4. in, within, during, over, from.
    if (t.fieldPrepositions.contains(*w)) {
        // s skips an optional "the". In "in the last 3 days" s - k is 2 and the point spans 3
        // tokens, which makes 5.
        const Index s = word(k + 1) == "the" ? k + 2 : k + 1;
        if (t.lastOrPast.contains(word(s).value_or(""))) {
            const auto p = point(s);
            if (!p) return std::nullopt;
            return negated ? result(std::nullopt, p->start, s - k + p->length)
                           : result(p->start, std::nullopt, s - k + p->length);
        }
        // With a negation only an amount of time makes sense here: "not opened in 6 months" sets
        // the end six months back. A named period gives nothing and is left to ambiguousDate().
        if (negated) {
            if (*w == "from") return std::nullopt;
            const auto sp = span(k + 1);
            if (!sp) return std::nullopt;
            return result(std::nullopt, sp->date, sp->length + 1);
        }
        if (*w == "over") return std::nullopt;
        const auto p = point(k + 1);
        if (!p) return std::nullopt;
        // A period named after the preposition keeps both ends: "modified in 2023" stops at the
        // start of 2024.
        return result(p->start, p->end, p->length + 1);
    }
    // 5. Negated "for": "not opened for over a year".
    if (*w == "for" && negated) {
        // The words for "at least" are optional and add nothing to the bound: "for a year" and
        // "for over a year" give the same end, only the length differs.
        const Index m = k + 1 + matchAny(k + 1, t.atLeast).value_or(0);
        const auto sp = span(m);
        if (!sp) return std::nullopt;
        return result(std::nullopt, sp->date, m - k + sp->length);
    }
    // 6. Recently: the last seven days.
    if (*w == "recently" || *w == "lately") {
        if (const auto d = adding(TimeUnit::day, -7, startOfToday())) {
            return negated ? result(std::nullopt, d, 1) : result(d, std::nullopt, 1);
        }
    }
    // 7. A phrase that starts at once: "today", "this year", "the last 3 days".
    if (t.fieldPhraseStarters.contains(*w)) {
        const auto p = point(k);
        if (!p) return std::nullopt;
        if (negated) return result(std::nullopt, p->start, p->length);
        // "Modified yesterday" must stop at the start of today, or files changed today would match
        // as well.
        if ((*w == "today" || *w == "yesterday") && p->end) return result(p->start, p->end, p->length);
        return result(p->start, std::nullopt, p->length);
    }
    return std::nullopt;
}

std::optional<Parser::Index> Parser::ambiguousDate(Index k) const {
    const auto w = word(k);
    if (!w) return std::nullopt;
    // Right after a field word, "3 days ago" could mean that day or the time since. The count
    // returned lets the caller reject those words, and result() then lists them as unparsed.
    if (const auto s = span(k); s && word(k + s->length) == "ago") return s->length + 1;
    if (tables().ambiguousPrepositions.contains(*w)) {
        const Index s = word(k + 1) == "the" ? k + 2 : k + 1;
        // The point is tried before the span, and the length includes the preposition and a
        // skipped "the".
        if (const auto p = point(s)) return s - k + p->length;
        if (const auto sp = span(s)) return s - k + sp->length;
    }
    return std::nullopt;
}

void Parser::matchBareDates() {
    const auto& t = tables();
    Index i = 0;
    while (inside(i)) {
        const auto w = word(i);
        // A token taken by an earlier pass cannot begin a date here.
        if (!w) {
            ++i;
            continue;
        }
        // 1, 2. "older than 2 years", "older than march", "newer than 3 weeks".
        if (*w == "older" && word(i + 1) == "than") {
            // The amount is tried before the calendar date. Both set only the end: "older than 2
            // years" ends two years before the start of today, "older than march" at 1 March.
            if (const auto s = span(i + 2)) {
                if (claimAdded(i, i + 2 + s->length, std::nullopt, s->date)) {
                    i += 2 + s->length;
                    continue;
                }
            } else if (const auto p = point(i + 2)) {
                if (claimAdded(i, i + 2 + p->length, std::nullopt, p->start)) {
                    i += 2 + p->length;
                    continue;
                }
            }
        }
        if (*w == "newer" && word(i + 1) == "than") {
            // Only amounts of time are read after "newer than"; the bound is the start, so "newer
            // than 3 weeks" begins 21 days before today.
            if (const auto s = span(i + 2); s && claimAdded(i, i + 2 + s->length, s->date, std::nullopt)) {
                i += 2 + s->length;
                continue;
            }
        }
        // 3. "over a year old".
        if (const auto c = matchAny(i, t.atLeast)) {
            // The closing "old" is required, because "over" with an amount alone does not say that
            // an age is meant.
            if (const auto s = span(i + *c); s && word(i + *c + s->length) == "old") {
                const Index end = i + *c + s->length + 1;
                if (claimAdded(i, end, std::nullopt, s->date)) {
                    i = end;
                    continue;
                }
            }
        }
        // 4. since, before, after.
        if (*w == "since" || *w == "before" || *w == "after") {
            if (const auto p = point(i + 1)) {
                const Index end = i + 1 + p->length;
                // "After 2023" starts on 1 January 2024, the end of the period, whereas "since
                // 2023" starts on 1 January 2023. A false result leaves the tokens free for the
                // forms below.
                const bool claimed = *w == "since"  ? claimAdded(i, end, p->start, std::nullopt)
                                     : *w == "after" ? claimAdded(i, end, p->end.value_or(p->start), std::nullopt)
                                                     : claimAdded(i, end, std::nullopt, p->start);
                if (claimed) {
                    i = end;
                    continue;
                }
            }
        }
        // 5. in, from, during, within.
        if (t.barePrepositions.contains(*w)) {
            const Index s = word(i + 1) == "the" ? i + 2 : i + 1;
            if (t.lastOrPast.contains(word(s).value_or(""))) {
                // The phrase after "last" or "past" reaches up to now, so only its start is used.
                if (const auto p = point(s); p && claimAdded(i, s + p->length, p->start, std::nullopt)) {
                    i = s + p->length;
                    continue;
                }
            }
            // "Within" is read only with "last" or "past"; the other prepositions accept a named
            // period and keep both of its ends, as in "from march".
            if (*w != "within") {
                if (const auto p = point(i + 1); p && claimAdded(i, i + 1 + p->length, p->start, p->end)) {
                    i += 1 + p->length;
                    continue;
                }
            }
        }
        // 6. "today", "yesterday", "this week", "last month", "past 3 days".
        if (t.barePhraseStarters.contains(*w)) {
            if (const auto p = point(i)) {
                const bool whole = *w == "today" || *w == "yesterday";
                // Only a single day is closed at its end; the remaining starters run on to the
                // present.
                if (claimAdded(i, i + p->length, p->start, whole ? p->end : std::nullopt)) {
                    i += p->length;
                    continue;
                }
            }
        }
        // No form fitted at this token. It stays free, so the size, folder, category and kind
        // passes can still read it.
        ++i;
    }
}

}  // namespace velmora
