/*
 * Puts short English questions to the filter parser and compares the date clause, the words it
 * claims and the words it leaves over with tables of expected results. The current time and the
 * calendar are passed in, so relative words give the same dates on any machine and on any day. A
 * range ends at the midnight after the last day meant, so March runs from 1 March to 1 April, and
 * a missing bound leaves that side open. Most tests go through expectDates; the one about the end
 * of summer time calls the parser itself to look at the range.
 */
#include <gtest/gtest.h>

#include "Ask/AskFilterParser.hpp"
#include "AskFilterTestSupport.hpp"

namespace velmora {
namespace {

using test::berlin;
using test::berlinMondays;
using test::june18;

// One question and what must come of it. Without a clause the phrase is not compared, since there
// is no chip to carry it.
struct DateCase {
    std::string question;
    std::optional<AskFilterClause> clause;  // none: no date chip
    std::string phrase;                     // the claimed words
    std::vector<std::string> unparsed;
};

// Builds the expected clause for the date added, which is also the field meant when a question
// names none. Either bound may be absent.
AskFilterClause added(std::optional<Date> start, std::optional<Date> end) {
    return AskFilterClause::date(AskDateField::added, {start, end});
}
// The field for "modified" and "changed". A question such as "not modified since march" gives only
// an end here.
AskFilterClause modified(std::optional<Date> start, std::optional<Date> end) {
    return AskFilterClause::date(AskDateField::modified, {start, end});
}
AskFilterClause opened(std::optional<Date> start, std::optional<Date> end) {
    return AskFilterClause::date(AskDateField::opened, {start, end});
}

// Compares the whole list of chips, so a stray size or kind chip fails a row just as a wrong date
// does. The leftover words must match in number and order too.
void expectDates(const std::vector<DateCase>& cases, Date now, const Calendar& calendar) {
    for (const auto& c : cases) {
        const auto result = AskFilterParser::parse(c.question, now, calendar);
        std::vector<AskFilterChip> expected;
        // The phrase must be the claimed words exactly, and the origin must say that the parser
        // found them.
        if (c.clause) expected.push_back({*c.clause, AskFilterOrigin::parsed, c.phrase});
        EXPECT_EQ(result.chips, expected) << "question: " << c.question;
        EXPECT_EQ(result.unparsed, c.unparsed) << "question: " << c.question;
    }
}

// Now is Wednesday 18 June 2025, 15:00 in Berlin, weeks begin on Monday.
TEST(AskFilterDates, BareDatesBoundTheDateAdded) {
    // "This" begins at the calendar unit and "last" counts back from today: this week starts on
    // Monday 16 June, last week on 11 June, seven days before the 18th. A month without a year is
    // the latest one that has begun, so "in july" asked in June 2025 means July 2024. "In march"
    // closes at 1 April, while "last march" stays open.
    const auto none = std::nullopt;
    // "After" skips the whole named period: after March starts on 1 April, after 2024-03-05 on the
    // 6th. "Before" and "older than" end where the period begins. Only one limit is taken, so
    // "before april" is left over in "since march before april". A bare "not" does not turn the
    // range around; it stays unparsed and the chip is the plain one.
    expectDates(
        {
            {"today", added(berlin(2025, 6, 18), berlin(2025, 6, 19)), "today", {}},
            {"yesterday", added(berlin(2025, 6, 17), berlin(2025, 6, 18)), "yesterday", {}},
            {"this week", added(berlin(2025, 6, 16), none), "this week", {}},
            {"this month", added(berlin(2025, 6, 1), none), "this month", {}},
            {"this year", added(berlin(2025, 1, 1), none), "this year", {}},
            {"last week", added(berlin(2025, 6, 11), none), "last week", {}},
            {"past month", added(berlin(2025, 5, 18), none), "past month", {}},
            {"last year", added(berlin(2024, 6, 18), none), "last year", {}},
            {"the last 3 days", added(berlin(2025, 6, 15), none), "last 3 days", {}},
            {"last half year", added(berlin(2024, 12, 18), none), "last half year", {}},
            {"last march", added(berlin(2025, 3, 1), none), "last march", {}},
            {"in march", added(berlin(2025, 3, 1), berlin(2025, 4, 1)), "in march", {}},
            {"in july", added(berlin(2024, 7, 1), berlin(2024, 8, 1)), "in july", {}},
            {"in 2023", added(berlin(2023, 1, 1), berlin(2024, 1, 1)), "in 2023", {}},
            {"from the last 2 weeks", added(berlin(2025, 6, 4), none), "from the last 2 weeks", {}},
            {"since may", added(berlin(2025, 5, 1), none), "since may", {}},
            {"after march", added(berlin(2025, 4, 1), none), "after march", {}},
            {"after 2024-03-05", added(berlin(2024, 3, 6), none), "after 2024-03-05", {}},
            {"before 2024", added(none, berlin(2024, 1, 1)), "before 2024", {}},
            {"older than 2 years", added(none, berlin(2023, 6, 18)), "older than 2 years", {}},
            {"older than march", added(none, berlin(2025, 3, 1)), "older than march", {}},
            {"newer than 3 weeks", added(berlin(2025, 5, 28), none), "newer than 3 weeks", {}},
            {"over a year old", added(none, berlin(2024, 6, 18)), "over a year old", {}},
            {"since 3 days ago", added(berlin(2025, 6, 15), none), "since 3 days ago", {}},
            {"since the 5th of march 2024", added(berlin(2024, 3, 5), none), "since the 5th of march 2024", {}},
            {"in march 5", added(berlin(2025, 3, 5), berlin(2025, 3, 6)), "in march 5", {}},
            {"since march before april", added(berlin(2025, 3, 1), none), "since march", {"before april"}},
            {"not in march", added(berlin(2025, 3, 1), berlin(2025, 4, 1)), "in march", {"not"}},
        },
        june18(), berlinMondays());
}

TEST(AskFilterDates, FieldPhrasesNameTheDate) {
    const auto none = std::nullopt;
    // A clause without dates, used for the wordings that say a file was never opened at all.
    const auto neverOpened = AskFilterClause::neverOpened();
    // A negated field phrase swaps the bound: "opened recently" starts on 11 June, seven days
    // back, and "not opened recently" ends there. In the same way "not modified since march" ends
    // on 1 March. "Created" and "downloaded" both stand for the date added.
    expectDates(
        {
            {"modified today", modified(berlin(2025, 6, 18), berlin(2025, 6, 19)), "modified today", {}},
            {"changed this year", modified(berlin(2025, 1, 1), none), "changed this year", {}},
            {"last modified before 2024", modified(none, berlin(2024, 1, 1)), "last modified before 2024", {}},
            {"not modified since march", modified(none, berlin(2025, 3, 1)), "not modified since march", {}},
            {"opened recently", opened(berlin(2025, 6, 11), none), "opened recently", {}},
            {"not opened recently", opened(none, berlin(2025, 6, 11)), "not opened recently", {}},
            {"haven't opened in 6 months", opened(none, berlin(2024, 12, 18)), "haven't opened in 6 months", {}},
            {"not opened in the last 6 months", opened(none, berlin(2024, 12, 18)),
             "not opened in the last 6 months", {}},
            {"not opened for over a year", opened(none, berlin(2024, 6, 18)), "not opened for over a year", {}},
            {"downloaded during yesterday", added(berlin(2025, 6, 17), berlin(2025, 6, 18)),
             "downloaded during yesterday", {}},
            {"modified in the past week", modified(berlin(2025, 6, 11), none), "modified in the past week", {}},
            {"never opened", neverOpened, "never opened", {}},
            {"never been opened", neverOpened, "never been opened", {}},
            {"unopened", neverOpened, "unopened", {}},
            // "not unopened" is no field phrase; "unopened" alone still is.
            {"not unopened", neverOpened, "unopened", {"not"}},
            {"created since 2024-03", added(berlin(2024, 3, 1), none), "created since 2024-03", {}},
        },
        june18(), berlinMondays());
}

TEST(AskFilterDates, VagueOrUnreadableDatesMakeNoChipAndStayUnparsed) {
    // Each row must give no chip, so nothing is filtered on a guess. "3 days ago" after a field
    // word is refused although "since 3 days ago" is read, and 2025-07-01 is refused because it
    // lies after the current time. Filler words can still drop out: "on march 5" leaves "march 5",
    // and "modified files" leaves "modified".
    expectDates(
        {
            {"haven't used it for over a year", std::nullopt, "", {"haven't used it for over a year"}},
            {"not opened", std::nullopt, "", {"not opened"}},
            {"haven't opened", std::nullopt, "", {"haven't opened"}},
            {"modified 3 days ago", std::nullopt, "", {"modified 3 days ago"}},
            {"modified within 2 weeks", std::nullopt, "", {"modified within 2 weeks"}},
            {"last opened over a year ago", std::nullopt, "", {"last opened over a year ago"}},
            {"added since 2025-07-01", std::nullopt, "", {"added since 2025-07-01"}},
            {"on march 5", std::nullopt, "", {"march 5"}},
            {"march 5", std::nullopt, "", {"march 5"}},
            {"between march and april", std::nullopt, "", {"between march and april"}},
            {"modified between march and april", std::nullopt, "", {"modified between march and april"}},
            {"modified more than a year ago", std::nullopt, "", {"modified more than a year ago"}},
            {"modified files", std::nullopt, "", {"modified"}},
        },
        june18(), berlinMondays());
}

TEST(AskFilterDates, SpansDaysAndCalendarDates) {
    // Spans are turned into whole calendar days. Half a day still counts as one and gives 17 June,
    // half a week as three and gives the 15th, and 0.5 months as fifteen and gives the 3rd. Half a
    // year is six months back, 18 December 2024. A span that is not accepted, such as 1.5 weeks or
    // 101 days, is left unread and not rounded or capped.
    const auto none = std::nullopt;
    // A day without a year is the latest that exists and is not in the future: 29 February gives
    // 2024, and 21 June gives 2024 because this year's is still three days away. 2023-02-29 never
    // existed and makes no chip. 10/12/2024 could be October or December and is refused. The
    // phrase is put together from the words read, so "3days" comes back as "3 days".
    expectDates(
        {
            {"newer than a week", added(berlin(2025, 6, 11), none), "newer than a week", {}},
            {"newer than a day", added(berlin(2025, 6, 17), none), "newer than a day", {}},
            {"newer than half a day", added(berlin(2025, 6, 17), none), "newer than half a day", {}},
            {"newer than a few days", added(berlin(2025, 6, 15), none), "newer than a few days", {}},
            {"newer than half a year", added(berlin(2024, 12, 18), none), "newer than half a year", {}},
            {"newer than 0.5 months", added(berlin(2025, 6, 3), none), "newer than 0.5 months", {}},
            {"newer than half a week", added(berlin(2025, 6, 15), none), "newer than half a week", {}},
            {"newer than 1.5 weeks", std::nullopt, "", {"newer than 1.5 weeks"}},
            {"newer than 101 days", std::nullopt, "", {"newer than 101 days"}},
            {"newer than weeks", std::nullopt, "", {"newer than weeks"}},
            {"since 3days ago", added(berlin(2025, 6, 15), none), "since 3 days ago", {}},
            {"since 2023-02-29", std::nullopt, "", {"since 2023-02-29"}},
            {"since february 29", added(berlin(2024, 2, 29), none), "since february 29", {}},
            {"since march 1960", std::nullopt, "", {"since march 1960"}},
            {"since march 2099", std::nullopt, "", {"since march 2099"}},
            {"since march 2024", added(berlin(2024, 3, 1), none), "since march 2024", {}},
            {"since 10/12/2024", std::nullopt, "", {"since 10/12/2024"}},
            {"since the 5th march", std::nullopt, "", {"since the 5th march"}},
            {"since 5th of march", std::nullopt, "", {"since 5th of march"}},
            {"since 5th march", added(berlin(2025, 3, 5), none), "since 5th march", {}},
            {"since march 5th", added(berlin(2025, 3, 5), none), "since march 5th", {}},
            {"since 21st june", added(berlin(2024, 6, 21), none), "since 21st june", {}},
            {"since 32 march", std::nullopt, "", {"since 32 march"}},
            {"in 2024-02", added(berlin(2024, 2, 1), berlin(2024, 3, 1)), "in 2024-02", {}},
        },
        june18(), berlinMondays());
}

TEST(AskFilterDates, WeeksFollowTheCalendarsFirstWeekday) {
    // The second argument makes Sunday the first weekday. The week that holds Wednesday 18 June
    // then begins on the 15th and not on Monday the 16th.
    const Calendar sundays("Europe/Berlin", 1);
    expectDates({{"this week", added(berlin(2025, 6, 15), std::nullopt), "this week", {}}}, june18(), sundays);
}

// Counting back in blocks of 24 hours would miss midnight here, because one of the three days is
// an hour longer.
TEST(AskFilterDates, DaysAreCalendarDaysAcrossTheEndOfSummerTime) {
    // Tuesday 28 October 2025, 15:00 in Berlin: Sunday the 26th had 25 hours.
    const Date now = berlin(2025, 10, 28, 15);
    const auto result = AskFilterParser::parse("the last 3 days", now, test::berlinMondays());
    // The next line reads the first chip, so the test must stop here if there is none.
    ASSERT_EQ(result.chips.size(), 1u);
    const auto& range = std::get<AskFilterClause::DateRange>(result.chips[0].clause.value);
    EXPECT_EQ(range.bound.start, berlin(2025, 10, 25));
    // Three days back is 3 x 24 + 1 = 73 hours. Taking off only 72 would land on 01:00 on the 25th
    // and lose the first hour of that day.
    EXPECT_EQ(*range.bound.start, berlin(2025, 10, 28) - std::chrono::hours{73});
}

}  // namespace
}  // namespace velmora
