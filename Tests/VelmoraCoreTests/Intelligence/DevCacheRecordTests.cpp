/*
 * Checks how a cache row interprets its optional JSON list of members and chooses its title, on
 * plain objects without a store.
 */
#include <gtest/gtest.h>

#include "Intelligence/DevCacheRecord.hpp"

using velmora::DevCacheRecord;
using Kind = DevCacheRecord::Grouping::Kind;

TEST(DevCacheRecord, GroupingFromMembersJSON) {
    struct Case {
        std::optional<std::string> json;
        Kind kind;
    } cases[] = {
        {std::nullopt, Kind::whole},
        {" \n\t", Kind::whole},
        {R"([{"path": "/a", "sizeBytes": 1}])", Kind::members},
        {"[]", Kind::unreadable},
        {"not json", Kind::unreadable},
        {R"([{"path": "/a"}])", Kind::unreadable},
        {R"({"path": "/a", "sizeBytes": 1})", Kind::unreadable},
    };
    // Missing or blank text means the whole directory, but an empty array, a member without a size
    // or a bare object is unreadable.
    for (const auto& c : cases) {
        DevCacheRecord row;
        row.membersJSON = c.json;
        EXPECT_EQ(row.grouping().kind, c.kind) << c.json.value_or("(none)");
    }
}

TEST(DevCacheRecord, DisplayTitle) {
    DevCacheRecord row;
    row.path = "/Users/me/.npm/_cacache";
    EXPECT_EQ(row.displayTitle(), "_cacache");
    // An empty label counts as none, so the last path component is used.
    row.label = "";
    EXPECT_EQ(row.displayTitle(), "_cacache");
    row.label = "npm cache";
    EXPECT_EQ(row.displayTitle(), "npm cache");
}
