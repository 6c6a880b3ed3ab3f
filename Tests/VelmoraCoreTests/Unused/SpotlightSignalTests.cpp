// Desktop-search records turned into usage and origin signals, and the gate
// that decides whether a batch's records can be trusted.

#include <gtest/gtest.h>

#include <chrono>

#include "Unused/SpotlightGate.hpp"
#include "Unused/SpotlightSignal.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {
namespace {

// Checks how a file's search record becomes a usage or origin signal, and when a batch of records
// is worth using. Tables of cases start from one well-indexed record and change a field at a time,
// and dates are counted back from a fixed moment, so limits can be tested to the second. The
// signal tests pass records in directly, while the gate tests go through a reader placed in the
// context. Mac wording is passed in where a test wants it; without it the Linux wording is
// expected.
constexpr long long spotlightDay = 86'400;
const UnusedDate now = UnusedDate(std::chrono::seconds(1'709'294'400));  // 2024-03-01 12:00:00 UTC

// The signal tests need the clock alone and leave the reader null; the gate tests supply one,
// since the gate reads its records through the context.
UnusedContext contextAt(std::shared_ptr<const SpotlightReading> spotlight = nullptr) {
    UnusedContext context;
    context.env.clock = std::make_shared<FixedClock>(now);
    context.env.spotlight = std::move(spotlight);
    return context;
}

// The baseline passes both isIndexed() and neverOpened(). It has no last-used date and no use
// count, so a case that changes one field shows the effect of that field.
SpotlightInfo indexed() {
    SpotlightInfo info;
    info.isInStore = true;
    info.contentType = "public.data";
    return info;
}

// The extra seconds go further into the past: daysBack(180, 1) is one second older than 180 days,
// just across the limit.
UnusedDate daysBack(long long days, long long extraSeconds = 0) {
    return now - std::chrono::seconds(days * spotlightDay + extraSeconds);
}

TEST(SpotlightInfo, IndexedAndNeverOpened) {
    auto system = indexed();
    system.supportFileTypes = {"MDSystemFile"};
    auto notInStore = indexed();
    notInStore.isInStore = false;
    auto noType = indexed();
    noType.contentType.reset();
    auto opened = indexed();
    opened.lastUsed = daysBack(1);
    auto countedZero = indexed();
    countedZero.useCount = 0;
    auto countedOnce = indexed();
    countedOnce.useCount = 1;
    const struct {
        const char* what;
        SpotlightInfo info;
        bool isIndexed;
        bool neverOpened;
    } cases[] = {
        {"plain indexed", indexed(), true, true},       {"system file", system, false, false},
        {"not in the store", notInStore, false, false}, {"no content type", noType, false, false},
        {"opened yesterday", opened, true, false},      {"use count 0", countedZero, true, true},
        {"use count 1", countedOnce, true, false},
    };
    // A record that is not indexed must not claim that its file was never opened, so the first
    // three exceptions expect false twice. A use count of 0 is treated like no count, while a
    // count of 1 is enough to rule out "never opened" even without a date.
    for (const auto& c : cases) {
        EXPECT_EQ(c.info.isIndexed(), c.isIndexed) << c.what;
        EXPECT_EQ(c.info.neverOpened(), c.neverOpened) << c.what;
    }
}

TEST(SpotlightSignal, UsageByTheLastOpenedDate) {
    const auto context = contextAt();
    auto withLast = [](UnusedDate date) {
        auto info = indexed();
        info.lastUsed = date;
        return info;
    };
    // Opened at some time, but nobody knows when. The expected result is no signal, neither "never
    // opened" nor a guess at the age.
    auto countedThrice = indexed();
    countedThrice.useCount = 3;
    auto unindexed = indexed();
    unindexed.isInStore = false;
    const struct {
        const char* what;
        std::optional<SpotlightInfo> info;
        // No verdict means that no signal is expected; the detail and strength of such a case are
        // then not compared.
        std::optional<UnusedVerdict> verdict;
        std::string detail;
        bool strong;
    } cases[] = {
        {"no record", std::nullopt, std::nullopt, "", false},
        {"not indexed", unindexed, std::nullopt, "", false},
        {"never opened", indexed(), UnusedVerdict::unused, "Never opened", true},
        {"counted without a date", countedThrice, std::nullopt, "", false},
        {"exactly the threshold", withLast(daysBack(180)), UnusedVerdict::active,
         "Opened " + UnusedFormat::ago(daysBack(180), now), false},
        {"a second past it", withLast(daysBack(180, 1)), UnusedVerdict::unused,
         "Last opened " + UnusedFormat::monthYear(daysBack(180, 1)), false},
        {"exactly twice", withLast(daysBack(360)), UnusedVerdict::unused,
         "Last opened " + UnusedFormat::monthYear(daysBack(360)), false},
        {"past twice", withLast(daysBack(360, 1)), UnusedVerdict::unused,
         "Last opened " + UnusedFormat::monthYear(daysBack(360, 1)), true},
        {"today", withLast(now - std::chrono::seconds(60)), UnusedVerdict::active, "Opened today", false},
    };
    for (const auto& c : cases) {
        // With a threshold of 180 days, a file opened exactly 180 days ago is still active and one
        // second more makes it unused. The signal turns strong past twice the threshold: 360 days
        // exactly is weak, 360 days and one second is strong. "Never opened" is strong at once.
        const auto signal = SpotlightSignal::usage(c.info, 180, context, PlatformWords::macOS());
        ASSERT_EQ(signal.has_value(), c.verdict.has_value()) << c.what;
        if (!signal) continue;
        EXPECT_EQ(signal->kind, UnusedSignalKind::spotlightLastUsed) << c.what;
        EXPECT_EQ(signal->verdict, *c.verdict) << c.what;
        EXPECT_EQ(signal->detail, c.detail) << c.what;
        EXPECT_EQ(signal->isStrong, c.strong) << c.what;
        EXPECT_EQ(signal->source, "Spotlight") << c.what;
        // For a file that was never opened both sides are empty, so the signal must not invent a
        // date.
        EXPECT_EQ(signal->date, c.info->lastUsed) << c.what;
    }
    // This system names the search facility in its own words.
    EXPECT_EQ(SpotlightSignal::usage(indexed(), 180, context)->source, "Desktop search");
}

TEST(SpotlightSignal, OriginIsTheFirstNonEmptyEntryCutToItsHost) {
    // Sets the origins and nothing else. The record does not count as indexed, and an origin is
    // expected from it all the same.
    auto info = [](std::vector<std::string> origins) {
        SpotlightInfo i;
        i.whereFroms = std::move(origins);
        return i;
    };
    const struct {
        const char* what;
        std::optional<SpotlightInfo> record;
        std::optional<std::string> detail;
    } cases[] = {
        {"no record", std::nullopt, std::nullopt},
        {"no origins", info({}), std::nullopt},
        {"only empty", info({"", ""}), std::nullopt},
        {"a web address", info({"https://downloads.example.com/files/a.dmg?x=1"}),
         "From downloads.example.com"},
        {"the first non-empty wins whole", info({"", "Mail attachment", "https://example.com/"}),
         "From Mail attachment"},
        {"no host", info({"mailto:someone@example.com"}), "From mailto:someone@example.com"},
    };
    for (const auto& c : cases) {
        // Empty entries are skipped, and the first one with text decides. From a web address the
        // host is kept, without path and query; text without a host, such as "Mail attachment",
        // stays whole. A later web address does not win over it.
        const auto signal = SpotlightSignal::whereFrom(c.record, PlatformWords::macOS());
        ASSERT_EQ(signal.has_value(), c.detail.has_value()) << c.what;
        if (!signal) continue;
        EXPECT_EQ(signal->detail, *c.detail) << c.what;
        EXPECT_EQ(signal->kind, UnusedSignalKind::whereFrom);
        // An origin says where a file came from, not whether it is used, so it is context, weak
        // and without a date.
        EXPECT_EQ(signal->verdict, UnusedVerdict::context);
        EXPECT_FALSE(signal->isStrong);
        EXPECT_FALSE(signal->date);
    }
}

// Answers from a fixed table and a fixed indexing state, counting its calls.
class SpotlightTableReader : public SpotlightReading {
public:
    SpotlightTableReader(SpotlightIndexState state, std::map<std::string, SpotlightInfo> table)
        : state_(state), table_(std::move(table)) {}
    // Paths without an entry in the table are left out of the answer and do not come back as empty
    // records.
    std::map<std::string, SpotlightInfo> info(const std::vector<std::string>& paths) const override {
        ++infoCalls;
        std::map<std::string, SpotlightInfo> found;
        for (const auto& path : paths) {
            if (auto hit = table_.find(path); hit != table_.end()) found.insert(*hit);
        }
        return found;
    }
    SpotlightIndexState indexingState(const std::string&) const override { return state_; }
    // Mutable because info() is const. The gate test reads it to see whether the reader was asked
    // at all.
    mutable int infoCalls = 0;

private:
    SpotlightIndexState state_;
    std::map<std::string, SpotlightInfo> table_;
};

std::vector<std::string> spotlightPaths(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) paths.push_back("/d/f" + std::to_string(i));
    return paths;
}

TEST(SpotlightGate, NotesWhenIndexingIsOffOrNoRecordIsIndexed) {
    std::map<std::string, SpotlightInfo> unindexed;
    // Default records: each path has an answer, but not one that counts as indexed. That differs
    // from a reader with no answer.
    for (const auto& path : spotlightPaths(12)) unindexed[path] = SpotlightInfo{};
    auto withOneIndexed = unindexed;
    withOneIndexed["/d/f3"] = indexed();
    const std::string noRecords =
        "Spotlight has no usage records for files in Downloads (indexing off, excluded in Spotlight "
        "settings, or "
        "still rebuilding), so none of them is marked as never opened.";
    const std::string off =
        "Spotlight indexing is off for the disk holding files in Downloads, so none of them is marked as "
        "never "
        "opened. Turn indexing on and refresh.";
    // Nine unindexed records are too few to draw a conclusion and ten are enough for the note. A
    // single indexed record among twelve shows that the index works, so there is no note. With
    // indexing off, the records are withheld, 0 of 12, even though one of them is indexed.
    const struct {
        const char* what;
        SpotlightIndexState state;
        std::map<std::string, SpotlightInfo> table;
        int paths;
        std::size_t records;
        std::optional<std::string> note;
    } cases[] = {
        {"no paths", SpotlightIndexState::disabled, unindexed, 0, 0, std::nullopt},
        {"nine unindexed", SpotlightIndexState::unknown, unindexed, 9, 9, std::nullopt},
        {"ten unindexed", SpotlightIndexState::unknown, unindexed, 10, 10, noRecords},
        {"one indexed among twelve", SpotlightIndexState::enabled, withOneIndexed, 12, 12, std::nullopt},
        {"indexing off", SpotlightIndexState::disabled, withOneIndexed, 12, 0, off},
    };
    for (const auto& c : cases) {
        auto reader = std::make_shared<SpotlightTableReader>(c.state, c.table);
        const auto context = contextAt(reader);
        const auto result = SpotlightGate::read(spotlightPaths(c.paths), "/home/a/Downloads", "files in Downloads",
                                                context, PlatformWords::macOS());
        EXPECT_EQ(result.info.size(), c.records) << c.what;
        // One call for the whole batch, and none when there are no paths or the state already says
        // that indexing is off.
        EXPECT_EQ(reader->infoCalls, c.paths > 0 && c.state != SpotlightIndexState::disabled ? 1 : 0)
            << c.what;
        ASSERT_EQ(result.note.has_value(), c.note.has_value()) << c.what;
        if (!result.note) continue;
        EXPECT_EQ(result.note->message, *c.note) << c.what;
        EXPECT_EQ(result.note->source, "Spotlight") << c.what;
        EXPECT_EQ(result.note->status, UnusedSourceNote::Status::unavailable) << c.what;
    }
}

TEST(SpotlightGate, WithoutDesktopSearchAnyPassedOverPathGetsTheNote) {
    const auto context = contextAt(std::make_shared<UnavailableSpotlightReader>());
    // Every path is passed over here, so one is enough for the note; none
    // (no path at all) gives none.
    for (const int paths : {0, 1, 9, 10}) {
        // Called without platform words, so the source and the message are in this system's own
        // terms. The limit of ten from the test above does not apply: 1 and 9 paths get the note
        // as well.
        const auto result = SpotlightGate::read(spotlightPaths(paths), "/home/a", "documents and media", context);
        EXPECT_TRUE(result.info.empty()) << paths;
        ASSERT_EQ(result.note.has_value(), paths > 0) << paths;
        if (!result.note) continue;
        EXPECT_EQ(result.note->source, "Desktop search") << paths;
        EXPECT_EQ(result.note->status, UnusedSourceNote::Status::unavailable) << paths;
        EXPECT_EQ(result.note->message,
                  "Linux has no desktop search that records when documents and media were opened, so none "
                  "of them is marked as unused.")
            << paths;
    }
}

}  // namespace
}  // namespace velmora
