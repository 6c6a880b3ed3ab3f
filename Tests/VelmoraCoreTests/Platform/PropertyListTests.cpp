// The property-list decoder against lists Python's plistlib wrote in both
// formats: every value type the readers use, answers for values of another
// type, and bytes that are no property list.

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/PropertyList.hpp"
#include "UnusedCollectorFixture.hpp"

using nlohmann::json;

namespace velmora {
namespace {

TEST(PropertyList, DecodesBothFormatsAlike) {
    const json document = {
        {"text", "Grüße"},
        {"date", test::plistDate("2024-04-27T12:00:00Z")},
        {"early", test::plistDate("1990-01-01T00:00:00Z")},
        {"data", test::plistData(std::string("book\0\xff\x01", 7))},
        {"list", {"a", 1, true}},
        {"nested", {{"inner", {{"deep", "yes"}}}}},
        {"number", 42},
    };
    for (const auto format : {test::PlistFormat::binary, test::PlistFormat::xml}) {
        const auto plist = PropertyList::parse(test::plistBytes(document, format));
        const auto root = plist.root();
        ASSERT_TRUE(root.isDictionary());
        EXPECT_EQ(root["text"].text(), "Grüße");
        EXPECT_EQ(root["date"].date(), test::utcNoon(2024, 4, 27));
        EXPECT_EQ(root["early"].date(), UnusedDate(std::chrono::seconds(631'152'000)));
        EXPECT_EQ(root["data"].data(), std::string("book\0\xff\x01", 7));
        const auto list = root["list"].elements();
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].text(), "a");
        EXPECT_FALSE(list[1].text());
        EXPECT_EQ(root["nested"]["inner"]["deep"].text(), "yes");
        std::vector<std::string> keys;
        for (const auto& [key, value] : root.entries()) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"data", "date", "early", "list", "nested", "number", "text"}));

        // A value of another type, or a missing one, answers nothing.
        EXPECT_FALSE(root["date"].text());
        EXPECT_FALSE(root["text"].date());
        EXPECT_FALSE(root["text"].data());
        EXPECT_FALSE(root["number"].text());
        EXPECT_FALSE(root["missing"].present());
        EXPECT_FALSE(root["missing"]["deeper"].text());
        EXPECT_TRUE(root["text"].entries().empty());
        EXPECT_TRUE(root["nested"].elements().empty());
        EXPECT_FALSE(list[0]["key"].present());
    }
}

TEST(PropertyList, PassesOverAKeyThatHoldsANulByte) {
    // libplist would end the process on an assertion when asked for this key
    // (a key of more than ASCII is stored as UTF-16, which keeps the NUL).
    const auto plist =
        PropertyList::parse(test::plistBytes({{"kept", "a"}, {std::string("caf\xC3\xA9\0off", 9), "b"}}));
    const auto entries = plist.root().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "kept");
    EXPECT_EQ(entries[0].second.text(), "a");
    EXPECT_EQ(plist.root()["kept"].text(), "a");
}

TEST(PropertyList, RefusesBytesThatAreNoPropertyList) {
    const std::string binary =
        test::plistBytes({{"Last Backup Date", test::plistDate("2024-04-27T12:00:00Z")}});
    const std::string xml = test::plistBytes({{"key", "value"}}, test::PlistFormat::xml);
    for (const std::string& bytes :
         {std::string(), std::string("hello"), std::string("bplist00"), binary.substr(0, binary.size() / 2),
          binary.substr(0, binary.size() - 1), xml.substr(0, xml.find("</dict>"))}) {
        EXPECT_THROW(PropertyList::parse(bytes), PropertyListError) << bytes.size();
    }
    // A top level that is no dictionary still decodes; readers check it.
    EXPECT_FALSE(PropertyList::parse(test::plistBytes(json::array({"a"}))).root().isDictionary());
    EXPECT_TRUE(PropertyList::parse(test::plistBytes(json::array({"a"}))).root().isArray());
}

}  // namespace
}  // namespace velmora
