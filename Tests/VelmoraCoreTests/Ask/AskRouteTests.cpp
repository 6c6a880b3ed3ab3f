// Routing a question between the filter search, the built-in answers and the
// open ladder, and folding chips into the criteria of a filter search.
#include <gtest/gtest.h>

#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterDefaults.hpp"
#include "Ask/AskRoute.hpp"
#include "AskFilterTestSupport.hpp"

namespace velmora {
namespace {

using test::berlin;
using Clause = AskFilterClause;
using Opened = AskFilterCriteria::OpenedRule;

AskFilterChip chip(Clause clause, AskFilterOrigin origin = AskFilterOrigin::parsed) {
    return {std::move(clause), origin, ""};
}

AskRoute route(std::string_view question) {
    return AskRoute::route(question, test::june18(), test::berlinMondays(), AskFolders::macOS());
}

const AskDateBound startOnly{berlin(2025, 6, 16), std::nullopt};
const AskDateBound endOnly{std::nullopt, berlin(2023, 6, 18)};
const AskDateBound closed{berlin(2025, 3, 1), berlin(2025, 4, 1)};

TEST(AskRoute, VideosRunAsFiltersWithTheImplicitFloorFirst) {
    const auto videos = route("videos");
    const auto* parse = videos.filterParse();
    ASSERT_NE(parse, nullptr);
    ASSERT_EQ(parse->chips.size(), 2u);
    EXPECT_EQ(parse->chips[0].clause, Clause::minSize(AskFilterDefaults::sizeFloor));
    EXPECT_EQ(parse->chips[0].clause, Clause::minSize(100'000'000));
    EXPECT_EQ(parse->chips[0].origin, AskFilterOrigin::implicit);
    EXPECT_EQ(parse->chips[0].phrase, "");
    EXPECT_EQ(parse->chips[1].clause, Clause::kind(AskFileKind::video));
    EXPECT_EQ(parse->chips[1].origin, AskFilterOrigin::parsed);

    // A parse that names a size gets no floor.
    const auto sized = route("videos over 1 MB");
    ASSERT_NE(sized.filterParse(), nullptr);
    ASSERT_EQ(sized.filterParse()->chips.size(), 2u);
    EXPECT_EQ(sized.filterParse()->chips[1].clause, Clause::minSize(1'000'000));
}

TEST(AskRoute, QuestionsReachTheIntentTheFiltersOrTheLadder) {
    // Neither chips nor an intent.
    EXPECT_TRUE(route("hello there").isOpen());
    // Only an intent, whichever it is.
    EXPECT_EQ(route("What is using the most space?"), AskRoute::intent(AskIntent::overview()));
    EXPECT_EQ(route("How much space does Slack use?"), AskRoute::intent(AskIntent::app("Slack")));
    // Chips the intent's answer covers go to the intent.
    EXPECT_EQ(route("Biggest apps"), AskRoute::intent(AskIntent::biggestApps()));
    EXPECT_EQ(route("Downloads I never opened"), AskRoute::intent(AskIntent::downloadsNeverOpened()));
    EXPECT_EQ(route("Is ~/Library/Caches safe to delete?"),
              AskRoute::intent(AskIntent::pathCheck("~/Library/Caches")));
    EXPECT_EQ(route("biggest folders in ~/Projects"),
              AskRoute::intent(AskIntent::largestFolders("~/Projects")));
    EXPECT_EQ(route("developer caches"), AskRoute::intent(AskIntent::devCaches(std::nullopt)));
    EXPECT_EQ(route("apps I never opened"), AskRoute::intent(AskIntent::unusedApps()));
    EXPECT_EQ(route("things I never opened"), AskRoute::intent(AskIntent::unusedOverview()));
    // A changes intent about added files covers one open-ended modified chip.
    EXPECT_EQ(route("What changed this week?"),
              AskRoute::intent(AskIntent::changes(7, FileDateField::added)));

    // Chips the intent does not cover run as filters.
    for (const char* question : {"largest files in ~/Downloads", "largest videos", "overview of videos",
                                 "what can I safely reclaim videos", "videos added this week",
                                 "never opened videos over 1 MB", "files older than 2 years"}) {
        EXPECT_NE(route(question).filterParse(), nullptr) << question;
    }
    // The size chip keeps the floor away.
    const auto downloads = route("Downloads I never opened over 1 GB");
    ASSERT_NE(downloads.filterParse(), nullptr);
    EXPECT_EQ(downloads.filterParse()->chips.size(), 3u);
    for (const auto& c : downloads.filterParse()->chips) EXPECT_NE(c.origin, AskFilterOrigin::implicit);
}

TEST(AskRoute, CoverageTable) {
    const auto never = chip(Clause::neverOpened());
    const auto apps = chip(Clause::category(Category::apps));
    const auto dev = chip(Clause::category(Category::devCache));
    const auto media = chip(Clause::category(Category::media));
    const auto downloads = chip(Clause::folder("~/Downloads"));
    const auto desktop = chip(Clause::folder("~/Desktop"));
    const auto video = chip(Clause::kind(AskFileKind::video));
    const auto size = chip(Clause::minSize(5));
    const auto addedStart = chip(Clause::date(AskDateField::added, startOnly));
    const auto modifiedStart = chip(Clause::date(AskDateField::modified, startOnly));
    const auto addedClosed = chip(Clause::date(AskDateField::added, closed));
    const auto modifiedEnd = chip(Clause::date(AskDateField::modified, endOnly));
    const auto addedEnd = chip(Clause::date(AskDateField::added, endOnly));
    const auto openedEnd = chip(Clause::date(AskDateField::opened, endOnly));
    const auto openedStart = chip(Clause::date(AskDateField::opened, startOnly));

    const auto changes = AskIntent::changes(7, FileDateField::modified);
    const struct {
        AskIntent intent;
        std::vector<AskFilterChip> chips;
        bool covers;
    } cases[] = {
        {AskIntent::largestFiles(std::nullopt, std::nullopt), {video}, false},
        {AskIntent::overview(), {video}, false},
        {AskIntent::categories(), {media}, false},
        {AskIntent::safelyReclaimable(), {dev}, false},
        {AskIntent::app("Slack"), {video, size, addedClosed}, true},
        {AskIntent::pathCheck("/x"), {desktop, never}, true},
        {AskIntent::largestFolders(std::nullopt), {desktop, downloads}, true},
        {AskIntent::largestFolders(std::nullopt), {desktop, size}, false},
        {AskIntent::devCaches(std::nullopt), {dev}, true},
        {AskIntent::devCaches(std::nullopt), {dev, media}, false},
        // The payload is never compared: a modified-files intent covers an added chip.
        {changes, {addedStart}, true},
        {changes, {modifiedStart}, true},
        {changes, {addedClosed}, false},
        {changes, {addedStart, video}, false},
        {changes, {openedStart}, false},
        {AskIntent::oldFiles(2), {modifiedEnd}, true},
        {AskIntent::oldFiles(2), {addedEnd}, false},
        {AskIntent::oldFiles(2), {openedEnd}, false},
        {AskIntent::oldFiles(2), {chip(Clause::date(AskDateField::modified, closed))}, false},
        {AskIntent::biggestApps(), {apps}, true},
        {AskIntent::biggestApps(), {apps, never}, false},
        {AskIntent::downloadsNeverOpened(), {never, downloads}, true},
        {AskIntent::downloadsNeverOpened(), {downloads}, true},
        {AskIntent::downloadsNeverOpened(), {chip(Clause::folder("~/Downloads/Old"))}, false},
        {AskIntent::downloadsNeverOpened(), {never, downloads, size}, false},
        {AskIntent::unusedApps(), {never, apps}, true},
        {AskIntent::unusedApps(), {never, media}, false},
        {AskIntent::unusedOverview(), {never}, true},
        {AskIntent::unusedOverview(), {openedEnd}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AskRoute::covers(c.intent, c.chips), c.covers)
            << describe(c.intent) << " with " << c.chips.size();
    }
}

TEST(AskFilterCriteria, ChipsFoldInListOrder) {
    EXPECT_EQ(AskFilterCriteria(std::vector<AskFilterChip>{}), AskFilterCriteria());
    EXPECT_TRUE(AskFilterCriteria(std::vector<AskFilterChip>{}).allowedExtensions().empty());

    const AskFilterCriteria criteria({
        chip(Clause::minSize(100'000'000), AskFilterOrigin::implicit),
        chip(Clause::minSize(5)),
        chip(Clause::maxSize(9), AskFilterOrigin::appleIntelligence),
        chip(Clause::kind(AskFileKind::video)),
        chip(Clause::fileExtension("MOV")),
        chip(Clause::kind(AskFileKind::video)),
        chip(Clause::fileExtension("mov")),
        chip(Clause::fileExtension("mov")),
        chip(Clause::folder("~/Movies")),
        chip(Clause::folder("~/Downloads")),
        chip(Clause::category(Category::media)),
        chip(Clause::date(AskDateField::added, startOnly)),
        chip(Clause::date(AskDateField::modified, closed)),
    });
    EXPECT_EQ(criteria.minBytes, 5);
    EXPECT_EQ(criteria.maxBytes, 9);
    EXPECT_EQ(criteria.kinds, std::vector<AskFileKind>{AskFileKind::video});
    EXPECT_EQ(criteria.extensions, (std::vector<std::string>{"MOV", "mov"}));
    EXPECT_EQ(criteria.folder, "~/Downloads");
    EXPECT_EQ(criteria.category, Category::media);
    EXPECT_EQ(criteria.added, startOnly);
    EXPECT_EQ(criteria.modified, closed);
    EXPECT_EQ(criteria.opened, std::nullopt);

    // Sorted, no repeats: "mov" of the video kind and the explicit "mov"
    // once, the capitalised one in its byte-order place.
    const auto allowed = criteria.allowedExtensions();
    EXPECT_TRUE(std::is_sorted(allowed.begin(), allowed.end()));
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), "mov"), 1);
    EXPECT_EQ(allowed.front(), "MOV");
    EXPECT_EQ(allowed.size(), AskFileKind(AskFileKind::video).extensions().size() + 1);

    const AskFilterCriteria two(
        {chip(Clause::kind(AskFileKind::pdf)), chip(Clause::kind(AskFileKind::document))});
    const auto merged = two.allowedExtensions();
    EXPECT_EQ(std::count(merged.begin(), merged.end(), "pdf"), 1);
    EXPECT_TRUE(std::adjacent_find(merged.begin(), merged.end()) == merged.end());
}

TEST(AskFilterCriteria, TheLaterOpenedRuleWins) {
    const auto range = chip(Clause::date(AskDateField::opened, endOnly));
    const auto never = chip(Clause::neverOpened());
    EXPECT_EQ(AskFilterCriteria({range, never}).opened, Opened::never());
    EXPECT_EQ(AskFilterCriteria({never, range}).opened, Opened::bound(endOnly));
}

}  // namespace
}  // namespace velmora
