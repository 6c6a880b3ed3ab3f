/*
 * Checks translation, number grouping and plural forms. A lookup uses the English text as its key
 * and fills the placeholders afterwards, and it translates only while translations are enabled and
 * English is not forced. The switches and the string table are shared by the process, so the tests
 * hold a guard that resets them. Forced English belongs to a scope on one thread instead, and it
 * reaches another thread only if the work is wrapped to carry it along.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

using velmora::ByteUnits;
using velmora::L10n;

namespace {

// Puts the process-wide switches back after a test.
struct LanguageGuard {
    // The next test in the same process starts from these values; the first one below checks the
    // locale right at its start.
    ~LanguageGuard() {
        L10n::setEnabled(false);
        L10n::setLocale("en_US_POSIX");
        ByteUnits::setDisplayLocale(std::nullopt);
    }
};

}  // namespace

TEST(L10n, EnglishUntilTranslationsAreEnabled) {
    LanguageGuard guard;
    EXPECT_EQ(L10n::locale(), "en_US_POSIX");
    L10n::setLocale("de_DE", {{"Nothing worth compacting", "Nichts zu verdichten"}});
    // Setting a table is not enough. Until translations are enabled the key itself comes back, as
    // it also does later for a text with no entry.
    EXPECT_EQ(L10n::tr("Nothing worth compacting"), "Nothing worth compacting");
    L10n::setEnabled(true);
    EXPECT_EQ(L10n::tr("Nothing worth compacting"), "Nichts zu verdichten");
    EXPECT_EQ(L10n::tr("No translation here"), "No translation here");
}

TEST(L10n, FillsPlaceholdersOfTheTranslatedText) {
    LanguageGuard guard;
    L10n::setLocale("de_DE", {{"Needs {} free, {} available", "Braucht {} frei, {} verfügbar"}});
    // The key is the text with its placeholders still empty, so one entry serves all values.
    // Filling happens after the lookup, in the order of the arguments.
    EXPECT_EQ(L10n::tr("Needs {} free, {} available", "2 GB", "1 GB"), "Needs 2 GB free, 1 GB available");
    L10n::setEnabled(true);
    EXPECT_EQ(L10n::tr("Needs {} free, {} available", "2 GB", "1 GB"), "Braucht 2 GB frei, 1 GB verfügbar");
}

TEST(L10n, ForcedEnglishHoldsInItsScopeAndInWorkStartedFromIt) {
    LanguageGuard guard;
    L10n::setLocale("de_DE", {{"Hello", "Hallo"}});
    L10n::setEnabled(true);
    EXPECT_FALSE(L10n::forceEnglish());
    std::string fromWorker, fromOther, fromPlainThread;
    {
        L10n::ForceEnglish english;
        EXPECT_TRUE(L10n::forceEnglish());
        EXPECT_EQ(L10n::tr("Hello"), "Hello");
        // carryScope takes the setting at this call, on the thread that makes it, and applies it
        // when the worker runs.
        std::jthread worker(L10n::carryScope([&] { fromWorker = L10n::tr("Hello"); }));
        // Work not started from the scope keeps its own value.
        std::jthread other([&] { fromOther = L10n::tr("Hello"); });
        // Both threads write to local strings, so they must be joined before those strings are
        // read.
        worker.join();
        other.join();
        {
            // An inner scope can lift the forcing. When it ends, the outer setting comes back, not
            // a plain false.
            L10n::ForceEnglish off(false);
            EXPECT_EQ(L10n::tr("Hello"), "Hallo");
        }
        EXPECT_TRUE(L10n::forceEnglish());
    }
    EXPECT_EQ(fromWorker, "Hello");
    EXPECT_EQ(fromOther, "Hallo");
    EXPECT_FALSE(L10n::forceEnglish());
    EXPECT_EQ(L10n::tr("Hello"), "Hallo");
    // A wrapper made outside the scope does not force English.
    std::jthread plain(L10n::carryScope([&] { fromPlainThread = L10n::tr("Hello"); }));
    plain.join();
    EXPECT_EQ(fromPlainThread, "Hallo");
}

TEST(L10n, GroupedFollowsTheDisplayLocaleEvenWhenEnglishIsForced) {
    LanguageGuard guard;
    EXPECT_EQ(L10n::grouped(1234567), "1,234,567");
    EXPECT_EQ(L10n::grouped(-1500), "-1,500");
    EXPECT_EQ(L10n::grouped(999), "999");
    ByteUnits::setDisplayLocale("de_DE");
    // Forcing English changes words and decimals but not grouping, which keeps following the
    // display locale.
    L10n::ForceEnglish english;
    EXPECT_EQ(L10n::grouped(1234567), "1.234.567");
}

TEST(L10n, GroupsTheFirstStandaloneOccurrence) {
    LanguageGuard guard;
    const struct {
        const char* text;
        long long number;
        const char* expected;
    } cases[] = {
        {"12345678 of 1234567", 1234567, "12345678 of 1,234,567"},
        {"1234567 files", 1234567, "1,234,567 files"},
        {"Moved -1500 bytes", -1500, "Moved -1,500 bytes"},
        {"999 files", 999, "999 files"},
        {"-999 files", -999, "-999 files"},
        {"No number here", 5000, "No number here"},
        {"x50001", 5000, "x50001"},
        {"50000 and 5000", 5000, "50000 and 5,000"},
        {"٣5000", 5000, "٣5000"},     // an Arabic-Indic digit before it is numeric
        {"é5000é", 5000, "é5,000é"},  // a letter is not
        {"5000", 5000, "5,000"},
    };
    // The number is searched for as text and counts only if no digit touches it. That is why 5000
    // inside 50001 stays as it is and the search moves past 12345678 to the real 1234567. A minus
    // sign belongs to the number, and one below 1000 has nothing to group.
    for (const auto& c : cases) EXPECT_EQ(L10n::group(c.text, c.number), c.expected) << c.text;
}

TEST(L10n, CountsTakeTheSingularOnlyForOne) {
    LanguageGuard guard;
    const struct {
        std::int64_t count;
        const char* text;
    } cases[] = {{0, "0 items"}, {1, "1 item"}, {2, "2 items"}, {-1, "-1 items"}, {1000, "1000 items"}};
    // The singular is for exactly 1, so 0 and -1 take the plural. The count is shown ungrouped
    // unless a ready text is passed.
    for (const auto& c : cases) EXPECT_EQ(L10n::plural(c.count, "{} item", "{} items"), c.text) << c.count;
    // The count as shown may differ from the count that picks the form.
    EXPECT_EQ(L10n::plural(1234, "{} item", "{} items", std::string("1,234")), "1,234 items");
    EXPECT_EQ(L10n::plural(1, "{} item", "{} items", std::string("1")), "1 item");
    // Each form is its own key of the string table.
    L10n::setLocale("de_DE", {{"{} item", "{} Objekt"}, {"{} items", "{} Objekte"}});
    L10n::setEnabled(true);
    EXPECT_EQ(L10n::plural(1, "{} item", "{} items"), "1 Objekt");
    EXPECT_EQ(L10n::plural(3, "{} item", "{} items"), "3 Objekte");
}
