/*
 * Covers what a developer cache row derives from its stored fields: the grouping and the
 * duplicates from JSON text, the title from label or path, and the stored form of a path.
 * Unreadable JSON gives a distinct answer and not an exception, so one bad row need not stop its
 * reader.
 */
#include <gtest/gtest.h>

#include "Model/DevCacheRecord.hpp"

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
    for (const auto& c : cases) {
        DevCacheRecord row;
        row.membersJSON = c.json;
        // Absent or blank text means the row stands for the whole folder. An empty array does not:
        // it counts as unreadable, like a member without its size.
        EXPECT_EQ(row.grouping().kind, c.kind) << c.json.value_or("(none)");
    }
}

TEST(DevCacheRecord, DisplayTitle) {
    DevCacheRecord row;
    row.path = "/Users/me/.npm/_cacache";
    EXPECT_EQ(row.displayTitle(), "_cacache");
    // An empty label counts as none, so the title falls back to the last path component.
    row.label = "";
    EXPECT_EQ(row.displayTitle(), "_cacache");
    row.label = "npm cache";
    EXPECT_EQ(row.displayTitle(), "npm cache");
}

TEST(DevCacheRecord, PathFormsAndRowKinds) {
    using velmora::DevCacheRecord;
    EXPECT_EQ(DevCacheRecord::storedPath("/h/Library/Caches/x/"), "/h/Library/Caches/x");
    // The root is the one path here that keeps its trailing slash, since removing it would leave
    // nothing.
    EXPECT_EQ(DevCacheRecord::storedPath("/"), "/");
    EXPECT_EQ(DevCacheRecord::storedPath("docker://local/images"), "docker://images");
    // The "local" part is dropped along with any doubled slash, so the spellings of one Docker
    // location share a single stored path.
    EXPECT_EQ(DevCacheRecord::storedPath("docker://local//images"), "docker://images");
    EXPECT_EQ(DevCacheRecord::storedPath("docker://images"), "docker://images");
    DevCacheRecord row;
    row.path = "docker://images";
    row.detectorName = "VSCode";
    EXPECT_TRUE(row.isPseudoPath());
    EXPECT_TRUE(row.isAgentModelRow());
    EXPECT_EQ(row.displayTitle(), "images");
    row.path = "/h/x";
    row.detectorName = "Xcode";
    EXPECT_FALSE(row.isPseudoPath());
    EXPECT_FALSE(row.isAgentModelRow());
}

TEST(DevCacheRecord, DuplicatesReadBackOrNotAtAll) {
    velmora::DevCacheRecord row;
    EXPECT_FALSE(row.duplicates());
    // The unknown key "extra" does no harm, but one entry that lacks a field voids the whole
    // value, as the loop below shows.
    row.duplicatesJSON = R"({"weightCount":1,"entries":[{"weightPath":"/w","weight":"ab","bytes":3,"detector":"Ollama","path":"/o","extra":1}]})";
    ASSERT_TRUE(row.duplicates());
    EXPECT_EQ(row.duplicates()->entries.at(0).detector, "Ollama");
    for (const char* bad : {"{", R"({"weightCount":1})", R"({"weightCount":1,"entries":[{"weightPath":"/w"}]})"}) {
        row.duplicatesJSON = bad;
        EXPECT_FALSE(row.duplicates()) << bad;
    }
}
