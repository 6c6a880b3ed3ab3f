/*
 * Checks the value types that go into and come out of the queries, with no index involved. Limits,
 * sort names and filters are built in memory and compared with literal expectations. The filter is
 * also written to JSON text and read back, which ties its writer, reader and equality together: a
 * field forgotten in one of them tends to show up in the round trip or in the key list.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"
#include "Query/AppCostLookup.hpp"
#include "Query/FileSort.hpp"
#include "Query/QueryFilter.hpp"
#include "Query/QueryLimits.hpp"

namespace velmora {
namespace {

TEST(QueryLimits, Clamp) {
    // A missing limit means 10, anything else is forced into 1 to 50. The two extreme values guard
    // the order of steps: narrowing to int before clamping would turn the largest long long into
    // -1 and give 1 where 50 is expected.
    const std::vector<std::pair<std::optional<long long>, int>> cases{
        {std::nullopt, 10},
        {0, 1},
        {-7, 1},
        {1, 1},
        {37, 37},
        {50, 50},
        {51, 50},
        {std::numeric_limits<long long>::max(), 50},
        {std::numeric_limits<long long>::min(), 1}};
    for (const auto& [limit, expected] : cases) EXPECT_EQ(QueryLimits::clamp(limit), expected);
}

TEST(FileSort, LookupIsExact) {
    EXPECT_EQ(FileSorts::fromRaw("oldestModified"), FileSort::oldestModified);
    // A different letter case, the mere beginning of newestAdded and an empty text are all
    // refused, with no fallback to a default sort.
    for (const auto* text : {"Largest", "newest", ""})
        EXPECT_EQ(FileSorts::fromRaw(text), std::nullopt) << text;
    for (const auto sort : FileSorts::allCases)
        EXPECT_EQ(FileSorts::fromRaw(FileSorts::rawValue(sort)), sort);
}

TEST(QueryFilter, JSONForm) {
    // The sort is written even when untouched, while unset fields leave no key behind.
    EXPECT_EQ(QueryFilter{}.toJSON().dump(), R"({"sort":"largest"})");

    QueryFilter full;
    full.category = Category::documents;
    full.pathPrefix = "~/Downloads";
    full.minBytes = 1;
    full.maxBytes = 2;
    full.addedAfter = *StoredDateCodec::date("2024-01-01 00:00:00.000");
    full.addedBefore = *StoredDateCodec::date("2024-02-01 00:00:00.000");
    full.modifiedAfter = *StoredDateCodec::date("2023-01-01 00:00:00.000");
    // The odd millisecond makes the round trip fail if the date text loses its fraction.
    full.modifiedBefore = *StoredDateCodec::date("2023-02-01 00:00:00.001");
    // A set false must be written like any other value. Treating it as unset would drop the key
    // from the list below.
    full.neverOpened = false;
    full.sort = FileSort::newestAdded;
    full.limit = 7;
    const auto json = full.toJSON();
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so the writer has to keep insertion order. A plain
    // nlohmann::json object sorts its keys.
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"category", "pathPrefix", "minBytes", "maxBytes", "addedAfter",
                                              "addedBefore", "modifiedAfter", "modifiedBefore", "neverOpened",
                                              "sort", "limit"}));
    EXPECT_EQ(json["category"], "Documents");
    // Parsing into the plain, sorted json type also shows that the reader does not depend on key
    // order.
    EXPECT_EQ(QueryFilter::fromJSON(nlohmann::json::parse(json.dump())), full);
}

// One bad known key spoils the whole filter: no partly filled result comes back. The sort is the
// one key that must be present, and numbers are neither parsed from text nor cut down, so "5" and
// 2.5 both fail.
TEST(QueryFilter, ReadingFailsAsAWhole) {
    const auto read = [](const char* text) { return QueryFilter::fromJSON(nlohmann::json::parse(text)); };
    EXPECT_FALSE(read("{}"));
    EXPECT_FALSE(read(R"({"sort": null})"));
    EXPECT_FALSE(read(R"({"sort": "newest"})"));
    EXPECT_FALSE(read(R"({"sort": "largest", "category": "apps"})"));
    EXPECT_FALSE(read(R"({"sort": "largest", "minBytes": "5"})"));
    EXPECT_FALSE(read(R"({"sort": "largest", "limit": 2.5})"));
    EXPECT_FALSE(read(R"({"sort": "largest", "neverOpened": 1})"));
    EXPECT_FALSE(read(R"({"sort": "largest", "addedAfter": "soon"})"));
    EXPECT_FALSE(read("[]"));

    // For optional keys null reads as unset, unlike a null sort, and a key the filter does not
    // know is ignored.
    const auto plain = read(R"({"sort": "newestAdded", "limit": null, "scanId": "x", "category": null})");
    ASSERT_TRUE(plain);
    QueryFilter expected;
    expected.sort = FileSort::newestAdded;
    EXPECT_EQ(*plain, expected);
}

TEST(QueryFilter, EqualityTellsAbsentFromFalseAndMilliseconds) {
    QueryFilter a;
    QueryFilter b;
    b.neverOpened = false;
    EXPECT_NE(a, b);
    a.addedAfter = *StoredDateCodec::date("2024-01-01 00:00:00.000");
    QueryFilter c = a;
    c.addedAfter = *StoredDateCodec::date("2024-01-01 00:00:00.001");
    EXPECT_NE(a, c);
}

TEST(QueryValues, IdentityAndEquality) {
    // Same path, different size: the identity leaves the size out, equality takes it in.
    const QueryFileRow small{"/a", 1};
    const QueryFileRow large{"/a", 2};
    EXPECT_EQ(small.id(), large.id());
    EXPECT_NE(small, large);
    const AppCostLookup none{std::nullopt, {}, {{"com.a", "A", 1, {}}}};
    EXPECT_EQ(none, (AppCostLookup{std::nullopt, {}, {{"com.a", "A", 1, {}}}}));
    EXPECT_NE(none, (AppCostLookup{}));
}

}  // namespace
}  // namespace velmora
