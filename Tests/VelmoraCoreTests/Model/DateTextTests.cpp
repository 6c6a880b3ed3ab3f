/*
 * Checks how a moment becomes date text, which depends on three things: the calendar's time zone,
 * the locale, and either a fixed pattern or a template that the locale may rearrange. One
 * late-evening moment serves most tests, because it falls on different days in UTC and Tokyo. With
 * no locale given, the localized form takes it from the environment variables, which the tests
 * replace for a scope.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Model/DateText.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::ScopedEnv;

// 2026-03-04 22:30 UTC: already March 5 in Tokyo.
const Date lateEvening = Date{std::chrono::seconds{1'772'663'400}};

TEST(DateText, FixedPatternInTheCalendarsZone) {
    EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", Calendar("UTC", 1)), "Mar 4");
    EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", Calendar("Asia/Tokyo", 1)), "Mar 5");
    EXPECT_EQ(DateText::pattern(lateEvening, "MMM d, yyyy HH:mm", Calendar("UTC", 1)), "Mar 4, 2026 22:30");
    // A fixed pattern keeps its order in every locale and merely translates the month. The
    // localized form of the same fields gives "4. März".
    EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", Calendar("UTC", 1), "de_DE"), "März 4");
}

// Formatters are kept between calls: one kept for a zone or a locale must never
// answer for another, whichever was asked first.
TEST(DateText, KeptFormattersAnswerOnlyForTheirZoneAndLocale) {
    const Calendar utc("UTC", 1);
    const Calendar tokyo("Asia/Tokyo", 1);
    // The second round asks when all five combinations have been used once. A formatter kept under
    // too small a key, say without the locale, would then return another combination's text.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", tokyo), "Mar 5");
        EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", utc), "Mar 4");
        EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", utc, "de_DE"), "März 4");
        EXPECT_EQ(DateText::pattern(lateEvening, "MMM d", utc, "en_US"), "Mar 4");
        EXPECT_EQ(DateText::pattern(lateEvening, "d MMM", utc), "4 Mar");
    }
}

TEST(DateText, LocalizedTemplateFollowsTheLocale) {
    const Calendar utc("UTC", 1);
    // The template names the fields wanted, not their order or punctuation; those come from the
    // locale.
    EXPECT_EQ(DateText::localized(lateEvening, "MMMd", utc, "en_US"), "Mar 4");
    EXPECT_EQ(DateText::localized(lateEvening, "MMMd", utc, "de_DE"), "4. März");
    EXPECT_EQ(DateText::localized(lateEvening, "MMMdy", utc, "en_US"), "Mar 4, 2026");
    EXPECT_EQ(DateText::localized(lateEvening, "EEEE", utc, "en_US"), "Wednesday");
}

TEST(DateText, SystemLocaleComesFromTheEnvironment) {
    const struct {
        const char* all;
        const char* time;
        const char* lang;
        const char* locale;
    } cases[] = {
        {nullptr, nullptr, nullptr, "en_US_POSIX"},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR"},
        {"nl_NL@euro", "fr_FR.UTF-8", "de_DE.UTF-8", "nl_NL"},
        {"", "", "de_DE.UTF-8", "de_DE"},
        {"C", nullptr, "de_DE.UTF-8", "en_US_POSIX"},
        {nullptr, nullptr, "C.UTF-8", "en_US_POSIX"},
        {nullptr, "POSIX", nullptr, "en_US_POSIX"},
    };
    // LC_ALL outranks LC_TIME, which outranks LANG, and an empty value counts as unset. What
    // follows a dot or an at sign is cut off, so "nl_NL@euro" gives nl_NL. C and POSIX, with or
    // without an encoding, become en_US_POSIX.
    for (const auto& c : cases) {
        auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
        ScopedEnv all("LC_ALL", value(c.all));
        ScopedEnv time("LC_TIME", value(c.time));
        ScopedEnv lang("LANG", value(c.lang));
        EXPECT_EQ(DateText::systemLocale(), c.locale)
            << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
    // The loop's overrides ended with each pass, so the environment is set once more for the call
    // without a locale.
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv time("LC_TIME", std::nullopt);
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(DateText::localized(lateEvening, "MMMd", Calendar("UTC", 1)), "4. März");
}

TEST(DateText, SameYearAndDayInTheCalendarsZone) {
    const Calendar utc("UTC", 1);
    const Calendar tokyo("Asia/Tokyo", 1);
    // Three hours later it is 01:30 on March 5 in UTC, a new day, while Tokyo goes from 07:30 to
    // 10:30 on the same March 5.
    const Date nextMorning = lateEvening + std::chrono::hours{3};
    EXPECT_FALSE(DateText::sameDay(lateEvening, nextMorning, utc));
    EXPECT_TRUE(DateText::sameDay(lateEvening, nextMorning, tokyo));
    const Date newYearsEve = Date{std::chrono::seconds{1'798'757'000}};  // 2026-12-31 22:43 UTC
    EXPECT_TRUE(DateText::sameYear(lateEvening, newYearsEve, utc));
    // In Tokyo that moment is already 07:43 on January 1, 2027.
    EXPECT_FALSE(DateText::sameYear(lateEvening, newYearsEve, tokyo));
}

}  // namespace
}  // namespace velmora
