#include <gtest/gtest.h>

#include "Ask/AskIntentClassifier.hpp"

namespace velmora {
namespace {

TEST(AskIntentClassifier, TrimPathCleansTheSentenceAroundAPath) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"~/Downloads", "~/Downloads"},
        {"~/Downloads/?", "~/Downloads"},
        {"\"/Volumes/Backup/\",", "/Volumes/Backup"},
        {"`~/code`!", "~/code"},
        {"'/tmp';:", "/tmp"},
        {"/Users/me/Movies\u201D", "/Users/me/Movies"},
        {"~/Docs.", "~/Docs"},
        {"~/Docs/.", "~/Docs/"},  // the dot goes after the slashes
        {"~/archive.tar.gz.", "~/archive.tar.gz"},
        {"/", "/"},
        {"///", "/"},
        {"~", "~"},
        {"?", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AskIntentClassifier::trimPath(c.text), c.path) << c.text;
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

using Kind = AskIntent::Kind;

TEST(AskIntentClassifier, ClassifiesQuestionsByThePhraseRules) {
    const struct {
        const char* question;
        std::optional<AskIntent> intent;
    } cases[] = {
        // The five suggestions, in their order.
        {"What is using the most space?", AskIntent::overview()},
        {"What changed this week?", AskIntent::changes(7, FileDateField::added)},
        {"Biggest apps", AskIntent::biggestApps()},
        {"What can I safely reclaim?", AskIntent::safelyReclaimable()},
        {"Downloads I never opened", AskIntent::downloadsNeverOpened()},
        // Paths and deletion questions.
        {"Is ~/Library/Caches/ safe to delete?", AskIntent::pathCheck("~/Library/Caches")},
        {"what is \"/Volumes/My Disk/Stuff\"", AskIntent::pathCheck("/Volumes/My Disk/Stuff")},
        {"what is '/Volumes/My Disk/Stuff'", std::nullopt},
        {"Is it safe to delete downloads?", AskIntent::pathCheck("~/Downloads")},
        {"is it safe to delete it", AskIntent::safelyReclaimable()},
        {"is /tmp/x safe", AskIntent::pathCheck("/tmp/x")},
        {"what's in / ?", AskIntent::largestFolders("/")},
        {"what's in ~ ?", AskIntent::largestFolders(std::nullopt)},
        // Periods and changes.
        {"files modified in the last 3 days", AskIntent::changes(3, FileDateField::modified)},
        {"what grew in the last 2 weeks", AskIntent::changes(14, FileDateField::added)},
        {"what changed in the last 5000 days", std::nullopt},
        {"new files", AskIntent::changes(7, FileDateField::added)},
        {"what was added today", AskIntent::changes(1, FileDateField::added)},
        // Developer caches.
        {"docker", AskIntent::devCaches("Docker")},
        {"is docker running fine for my project", std::nullopt},
        {"how much space does Xcode use", AskIntent::devCaches("Xcode")},
        {"show my build caches", AskIntent::devCaches(std::nullopt)},
        // Applications and folders.
        {"Why is Slack so big?", AskIntent::app("Slack")},
        {"how big is my downloads folder", AskIntent::largestFolders("~/Downloads")},
        {"how much storage does Final Cut Pro use", AskIntent::app("Final Cut Pro")},
        {"apps I don't use", AskIntent::unusedApps()},
        {"show me unused stuff", AskIntent::unusedOverview()},
        // Old files.
        {"old files from 3 years ago", AskIntent::oldFiles(3)},
        {"old files", AskIntent::oldFiles(1)},
        {"old files older than 70 years", AskIntent::oldFiles(1)},
        // Largest files.
        {"largest videos", AskIntent::largestFiles(Category::media, std::nullopt)},
        {"largest files in downloads", AskIntent::largestFiles(std::nullopt, "~/Downloads")},
        {"largest pdf in /Volumes/Work", AskIntent::largestFiles(Category::documents, "/Volumes/Work")},
        {"system data", AskIntent::largestFiles(Category::systemData, std::nullopt)},
        {"why is /Volumes/Work so full", AskIntent::largestFolders("/Volumes/Work")},
        {"breakdown by type", AskIntent::categories()},
        // Letters outside ASCII keep the same rules.
        {"Why is Caf\u00E9 \u00DCber so big?", AskIntent::app("Caf\u00E9 \u00DCber")},
        {"WHAT\u2019S NEW", AskIntent::changes(7, FileDateField::added)},
        {"\u00A0largest\u2003videos\u3000", AskIntent::largestFiles(Category::media, std::nullopt)},
        // Nothing.
        {"", std::nullopt},
        {"   \n\t", std::nullopt},
        {"tell me a joke", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto intent = AskIntentClassifier::classify(c.question, AskFolders::macOS());
        EXPECT_EQ(intent.has_value(), c.intent.has_value()) << c.question;
        if (intent && c.intent) {
            EXPECT_EQ(*intent, *c.intent)
                << c.question << ": " << describe(*intent) << " != " << describe(*c.intent);
        }
    }
}

// The five suggestions, and where no desktop search records opening the
// same with one the index answers by itself (Downloads' largest files) last.
TEST(AskIntentClassifier, ExamplesAreTheFiveSuggestions) {
    const struct {
        const std::array<std::string_view, 5>& examples;
        Kind last;
    } lists[] = {{AskIntentClassifier::examples, Kind::downloadsNeverOpened},
                 {AskIntentClassifier::examplesWithoutDesktopSearch, Kind::largestFiles}};
    for (const auto& list : lists) {
        const Kind kinds[] = {Kind::overview, Kind::changes, Kind::biggestApps, Kind::safelyReclaimable,
                              list.last};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto intent = AskIntentClassifier::classify(list.examples[i]);
            ASSERT_TRUE(intent) << list.examples[i];
            EXPECT_EQ(intent->kind, kinds[i]) << list.examples[i];
        }
    }
    const auto downloads =
        AskIntentClassifier::classify(AskIntentClassifier::examplesWithoutDesktopSearch[4]);
    EXPECT_EQ(downloads->folder, std::optional<std::string>("~/Downloads"));
}

TEST(AskIntentClassifier, ExtractPathPrefersQuotesAndSkipsALoneTilde) {
    const struct {
        const char* question;
        std::optional<std::string> path;
    } cases[] = {
        {"is \u201C~/My Folder/\u201D big", "~/My Folder"},
        {"what about `/opt/homebrew`?", "/opt/homebrew"},
        {"size of ~ and ~/Movies.", "~/Movies"},
        {"the root / please", "/"},
        {"\"not a path\" but ~/x is", "~/x"},
        {"nothing here", std::nullopt},
        {"just ~", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AskIntentClassifier::extractPath(c.question), c.path) << c.question;
}

TEST(AskIntentClassifier, NormalizeAndTheSmallReaders) {
    EXPECT_EQ(AskIntentClassifier::normalize("  What\u2019s   NEW,\tfolks?! \"x\" "), " what's new folks x ");
    EXPECT_EQ(AskIntentClassifier::normalize(""), "  ");
    EXPECT_FALSE(AskIntentClassifier::has(" anything ", {}));
    EXPECT_EQ(AskIntentClassifier::periodDays(" in the last +4 weeks "), 28);
    EXPECT_EQ(AskIntentClassifier::periodDays(" 99999999999999999999 days "), std::nullopt);
    EXPECT_EQ(AskIntentClassifier::periodDays(" 0 days but lately "), 7);
    EXPECT_EQ(AskIntentClassifier::periodDays(" 2 cats 3 months "), 90);
    EXPECT_EQ(AskIntentClassifier::yearsMentioned(" untouched for two years "), 2);
    const auto& mac = AskFolders::macOS();
    EXPECT_EQ(AskIntentClassifier::knownFolder(" my caches folder ", mac),
              (AskFolders::Entry{"caches", "~/Library/Caches"}));
    EXPECT_EQ(AskIntentClassifier::knownFolder(" the application support stuff ", mac),
              (AskFolders::Entry{"application support", "~/Library/Application Support"}));
    EXPECT_EQ(AskIntentClassifier::detectorName(" my .m2 repo "), "Maven");
    EXPECT_EQ(AskIntentClassifier::appName("How big is The Sims 4 app", " how big is the sims 4 app "),
              "Sims 4");
    EXPECT_EQ(AskIntentClassifier::appName("why is it so big", " why is it so big "), std::nullopt);
}

TEST(AskIntent, NameIsTheCaseName) {
    EXPECT_EQ(AskIntent::largestFiles(std::nullopt, std::nullopt).name(), "largestFiles");
    EXPECT_EQ(AskIntent::unusedOverview().name(), "unusedOverview");
    EXPECT_NE(AskIntent::largestFolders(std::nullopt), AskIntent::largestFolders("~"));
    EXPECT_NE(AskIntent::changes(7, FileDateField::added), AskIntent::changes(7, FileDateField::modified));
}

}  // namespace
}  // namespace velmora
