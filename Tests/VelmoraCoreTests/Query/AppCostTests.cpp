#include <gtest/gtest.h>

#include "Query/IndexQuery.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::QueryFixture;

class AppCostTest : public QueryFixture {
protected:
    IndexQuery query{store, scanId, "/Users/me"};

    static std::vector<std::string> ids(const std::vector<AppCost>& apps) {
        std::vector<std::string> list;
        for (const auto& app : apps) list.push_back(app.bundleId);
        return list;
    }
};

TEST(AppCostOfRollup, BreakdownKeepsPositiveNumbersLargestFirst) {
    const auto cost = IndexQuery::appCost(AppRollup{
        std::nullopt, "s", "com.a", "A", 99,
        R"({"cache": 10, "binary": 40, "logs": 10, "other": 0, "webkit": -5, "savedState": "12", "container": 2.9})"});
    EXPECT_EQ(cost.totalBytes, 99);
    EXPECT_EQ(cost.breakdown,
              (std::vector<AppCostSlice>{{"binary", 40}, {"cache", 10}, {"logs", 10}, {"container", 2}}));
    for (const auto* damaged : {"{", "[1, 2]", "", "12"}) {
        const auto broken = IndexQuery::appCost(AppRollup{std::nullopt, "s", "com.a", "A", 99, damaged});
        EXPECT_TRUE(broken.breakdown.empty()) << damaged;
        EXPECT_EQ(broken.totalBytes, 99);
    }
}

TEST_F(AppCostTest, TopAppsAreClamped) {
    EXPECT_TRUE(query.topApps(std::nullopt).empty());
    for (int i = 0; i < 60; ++i) {
        appRollup("com.app" + std::to_string(i), "App " + std::to_string(i), 1000 - i);
    }
    EXPECT_EQ(query.topApps(std::nullopt).size(), 10u);
    EXPECT_EQ(query.topApps(0).size(), 1u);
    EXPECT_EQ(query.topApps(99).size(), 50u);
    EXPECT_EQ(query.topApps(2).front().bundleId, "com.app0");
}

TEST_F(AppCostTest, LookupByBundleIdOrName) {
    appRollup("com.apple.Safari", "Safari", 500, R"({"binary": 300, "cache": 200})");
    appRollup("com.example.safarihelper", "Helper", 400);
    appRollup("org.mozilla.firefox", "Firefox", 300);
    appRollup("com.example.notes", "Notes", 200);
    appRollup("com.example.notebook", "Notebook", 100);
    insert(
        {{"/Applications/Safari.app", 480, "Apps", true, {}, "2024-01-01 00:00:00.000", "com.apple.Safari"},
         {"/Applications/Safari.app/x",
          30,
          "Apps",
          false,
          {},
          "2024-01-01 00:00:00.000",
          "com.apple.Safari"}});

    EXPECT_EQ(query.appCost("   "), AppCostLookup{});

    // Equal to a display name in another case: chosen, the other partial match a candidate.
    const auto safari = query.appCost(" SAFARI ");
    ASSERT_TRUE(safari.app);
    EXPECT_EQ(safari.app->bundleId, "com.apple.Safari");
    EXPECT_EQ(safari.app->breakdown, (std::vector<AppCostSlice>{{"binary", 300}, {"cache", 200}}));
    EXPECT_EQ(ids(safari.candidates), std::vector<std::string>{"com.example.safarihelper"});
    EXPECT_EQ(safari.largestItems,
              (std::vector<QueryFileRow>{
                  {"/Applications/Safari.app", 480, std::nullopt, std::nullopt, Category::apps},
                  {"/Applications/Safari.app/x", 30, std::nullopt, std::nullopt, Category::apps}}));

    // Contained in exactly one: chosen, no candidates.
    const auto fox = query.appCost("mozilla");
    ASSERT_TRUE(fox.app);
    EXPECT_EQ(fox.app->bundleId, "org.mozilla.firefox");
    EXPECT_TRUE(fox.candidates.empty());
    EXPECT_TRUE(fox.largestItems.empty());

    // Contained in three, equal to none: nothing chosen, three candidates, no items.
    const auto example = query.appCost("example");
    EXPECT_FALSE(example.app);
    EXPECT_EQ(
        ids(example.candidates),
        (std::vector<std::string>{"com.example.safarihelper", "com.example.notes", "com.example.notebook"}));
    EXPECT_TRUE(example.largestItems.empty());
}

TEST_F(AppCostTest, DevCacheSummary) {
    EXPECT_EQ(query.devCacheSummary(std::nullopt), DevCacheSummary{});
    // 20 rows: detector B and C tie on bytes; two locations tie on size.
    devCache("B", "/b/1", 100, "auto");
    devCache("C", "/c/1", 60, "confirm");
    devCache("C", "/c/2", 40, "weird");
    devCache("A", "/a/2", 30, "destructive");
    devCache("A", "/a/1", 30, "auto");
    for (int i = 0; i < 15; ++i) devCache("D", "/d/" + std::to_string(i), 1, "auto");
    const auto summary = query.devCacheSummary(3);
    EXPECT_EQ(summary.totalBytes, 275);
    EXPECT_EQ(summary.autoTierBytes, 145);
    EXPECT_EQ(summary.byDetector, (std::vector<DevCacheDetectorTotal>{
                                      {"B", 100, 1}, {"C", 100, 2}, {"A", 60, 2}, {"D", 15, 15}}));
    EXPECT_EQ(summary.locations,
              (std::vector<DevCacheLocationRow>{{"B", "/b/1", 100, ReclaimSafety::auto_},
                                                {"C", "/c/1", 60, ReclaimSafety::confirm},
                                                {"C", "/c/2", 40, ReclaimSafety::confirm}}));
    const auto more = query.devCacheSummary(5);
    EXPECT_EQ(more.locations[3], (DevCacheLocationRow{"A", "/a/1", 30, ReclaimSafety::auto_}));
    EXPECT_EQ(more.locations[4], (DevCacheLocationRow{"A", "/a/2", 30, ReclaimSafety::destructive}));
    EXPECT_EQ(query.devCacheSummary(std::nullopt).locations.size(), 10u);
}

}  // namespace
}  // namespace velmora
