// The investigation headline: its rules in order, their limits, and the
// whole-percent rule.
#include <gtest/gtest.h>

#include <functional>

#include "Investigation/InvestigationHeadline.hpp"

namespace velmora {
namespace {

// An indexed folder of 1000 bytes, all profiled, nothing else known.
FolderInvestigation folder() {
    FolderInvestigation investigation;
    investigation.path = "/h/f";
    investigation.isIndexed = true;
    investigation.isDirectory = true;
    investigation.totalBytes = 1000;
    // The profiled bytes equal the total, so a type share and a size share have the same base: 400
    // bytes are 0.4 of either. A case that changes one of them moves only the rules that read it.
    investigation.coverage = {10, 1000, true};
    return investigation;
}

InvestigationReclaimable reclaimable(std::int64_t bytes) {
    // Only the size varies between cases; the path lies inside the folder of the base
    // investigation.
    return {"/h/f/r", "r", bytes, ReclaimSafety::auto_, ReclaimableSource::devCache, "d", "/h/f/r"};
}

InvestigationChild child(std::string name, std::int64_t bytes, bool isDirectory = true) {
    // The share is worked out against the 1000 bytes of the base folder, so a case that sets
    // another total would need another divisor.
    return {"/h/f/" + name, name, bytes, 1, isDirectory, std::nullopt, static_cast<double>(bytes) / 1000.0};
}

PathSignatureMatch signature(std::string id, std::string owner) {
    // The id and the owner are separate inputs to the headline: the two cases with owner Velmora
    // differ only in the id and get different texts.
    PathSignatureMatch match;
    match.signature.id = std::move(id);
    match.signature.owner = std::move(owner);
    match.matchedPath = "/h/f";
    return match;
}

AgeProfile ages(FileDateField field, std::int64_t recent, std::int64_t year, std::int64_t older,
                std::int64_t undated) {
    // The year amount goes into the six-month bucket, which is older than 30 days but still within
    // the year, so it counts for the last-year wording and not for the 30-day one.
    return AgeProfile(field, {{AgeBucket::last7Days, recent, 1},
                              {AgeBucket::last6Months, year, 1},
                              {AgeBucket::older, older, 1},
                              {AgeBucket::undated, undated, 1}});
}

// Every case changes one fresh base folder, and some set two facts at once to show which rule
// comes first. Limits are tested at their edge: growth of 1,000,000,000 on 4,000,000,000 is
// exactly a quarter and counts, while the same growth on 4,000,000,001 falls just short.
TEST(InvestigationHeadlineTests, RulesInOrder) {
    using Change = std::function<void(FolderInvestigation&)>;
    const struct {
        const char* name;
        // Each generic lambda has a type of its own, so std::function is what lets them share one
        // array.
        Change change;
        std::string headline;
    } cases[] = {
        {"not indexed", [](auto& i) { i.isIndexed = false; }, "Not in this scan"},
        {"empty", [](auto& i) { i.totalBytes = 0; }, "Empty in this scan"},
        {"own index",
         [](auto& i) {
             i.signature = signature("velmora.index", "Velmora");
             // 900 of 1000 bytes would be enough for the reclaimable headline, so this case proves
             // that the signature is looked at before it.
             i.reclaimable = {reclaimable(900)};
         },
         "Velmora's own index"},
        {"own files", [](auto& i) { i.signature = signature("velmora.logs", "Velmora"); }, "Velmora's own files"},
        {"half reclaimable", [](auto& i) { i.reclaimable = {reclaimable(500)}; }, "50% is reclaimable"},
        {"build output of two projects",
         [](auto& i) {
             // The build output wins with 0.4 although the other family holds 0.6: the rule for
             // several projects applies first, and the family "other" gives no headline here.
             i.typeMix = {{FileTypeFamily::codeBuild, 400, 3}, {FileTypeFamily::other, 600, 3}};
             i.buildProjectCount = 2;
         },
         "40% is build output in 2 projects"},
        {"build output of one project",
         [](auto& i) {
             // The same family with one project skips the project rule, even at a larger share;
             // 600 of 1000 then meets the 0.6 limit for a plain "Mostly".
             i.typeMix = {{FileTypeFamily::codeBuild, 600, 3}};
             i.buildProjectCount = 1;
         },
         "Mostly code and build output"},
        {"a share of exactly 0.6", [](auto& i) { i.typeMix = {{FileTypeFamily::video, 600, 1}}; }, "Mostly video"},
        {"a share of exactly 0.4",
         [](auto& i) {
             i.typeMix = {{FileTypeFamily::databases, 400, 1}};
             // All dated bytes lie between 30 days and a year back, which adds the last-year
             // clause to a share that has only reached 0.4.
             i.modified = ages(FileDateField::modified, 0, 1000, 0, 0);
         },
         "40% is databases changed in the last year"},
        {"share against the profiled bytes",
         [](auto& i) {
             i.coverage.bytes = 0;  // read as 1
             i.typeMix = {{FileTypeFamily::images, 1, 1}};
         },
         "Mostly images"},
        {"one child beside another",
         [](auto& i) { i.children = {child("big", 900), child("small", 100)}; },
         "90% is in big"},
        {"one child alone", [](auto& i) { i.children = {child("big", 900)}; }, "No single part dominates"},
        {"growth of exactly a quarter",
         [](auto& i) { i.growth = FolderGrowth{"old", std::nullopt, 4'000'000'000, 5'000'000'000}; },
         "Grew 1.00 GB since the last scan"},
        {"growth of less than a quarter",
         [](auto& i) { i.growth = FolderGrowth{"old", std::nullopt, 4'000'000'001, 5'000'000'001}; },
         "No single part dominates"},
        {"a third reclaimable", [](auto& i) { i.reclaimable = {reclaimable(334)}; }, "33% is reclaimable"},
        {"age clause alone",
         [](auto& i) { i.added = ages(FileDateField::added, 0, 0, 800, 200); },
         "Mostly files added over a year ago"},
        {"more undated than dated",
         [](auto& i) { i.added = ages(FileDateField::added, 400, 0, 0, 600); },
         "No single part dominates"},
        {"owner", [](auto& i) { i.signature = signature("npm.cache", "npm"); }, "Belongs to npm"},
        {"owner naming the Mac", [](auto& i) { i.signature = signature("mac.caches", "macOS and apps"); },
         "Belongs to Linux and apps"},
        {"spread",
         [](auto& i) {
             // The count joins the five listed children and the 20 that are not listed, giving 25.
             // The largest child holds 20%, so no single one takes the headline first.
             i.children = {child("a", 200), child("b", 200), child("c", 200), child("d", 200), child("e", 100)};
             i.otherChildrenCount = 20;
         },
         "Spread across 25 items"},
        {"one folder and loose files",
         [](auto& i) { i.children = {child("a", 300), child("x.txt", 200, false), child("y.txt", 200, false)}; },
         "No single part dominates"},
    };
    for (const auto& c : cases) {
        // A new base for each row keeps the changes of one case from reaching the next.
        auto investigation = folder();
        c.change(investigation);
        EXPECT_EQ(InvestigationHeadline::text(investigation), c.headline) << c.name;
    }
}

TEST(InvestigationHeadlineTests, AgeClauseFollowsThePreferredProfile) {
    auto investigation = folder();
    investigation.typeMix = {{FileTypeFamily::video, 700, 1}};
    // 700 of 1000 bytes were added in the last seven days, and the clause names the wider span of
    // 30 days. No modified profile is set yet, so the added one is the only source.
    investigation.added = ages(FileDateField::added, 700, 0, 300, 0);
    EXPECT_EQ(InvestigationHeadline::text(investigation), "Mostly video added in the last 30 days");
    // An empty added profile gives way to the modified one, and the verb follows the profile: the
    // same 700 bytes now read "changed", not "added".
    investigation.added = AgeProfile::empty(FileDateField::added);
    investigation.modified = ages(FileDateField::modified, 700, 0, 300, 0);
    EXPECT_EQ(InvestigationHeadline::text(investigation), "Mostly video changed in the last 30 days");
    // Old modified dates are worded as "unchanged for over a year", unlike old added dates, which
    // read "added over a year ago".
    investigation.modified = ages(FileDateField::modified, 0, 0, 1000, 0);
    EXPECT_EQ(InvestigationHeadline::text(investigation), "Mostly video unchanged for over a year");
}

// 1 of 200 is 0.5 percent and becomes 1, and -1 of 200 becomes -1, so halves move away from zero
// on both sides. A total of zero or less gives 0 instead of a division, and a part larger than its
// total is not capped: 3 of 2 is 150.
TEST(InvestigationHeadlineTests, PercentRoundsHalvesAwayFromZero) {
    const struct {
        std::int64_t part;
        std::int64_t total;
        std::int64_t percent;
    } cases[] = {{1, 0, 0}, {1, -5, 0}, {1, 200, 1}, {199, 200, 100}, {1, 3, 33}, {2, 3, 67}, {3, 2, 150}, {-1, 200, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(InvestigationHeadline::percent(c.part, c.total), c.percent) << c.part << "/" << c.total;
    }
}

}  // namespace
}  // namespace velmora
