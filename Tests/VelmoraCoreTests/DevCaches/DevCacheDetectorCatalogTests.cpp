/*
 * Checks the detector catalog's lookups: display data by name, the ordered names for a platform,
 * and whether a name is available there.
 */
#include <gtest/gtest.h>

#include "DevCaches/DevCacheDetectorCatalog.hpp"

using namespace velmora;

TEST(DevCacheDetectorCatalog, KnownAndUnknownNames) {
    const auto xcode = DevCacheDetectorCatalog::info("Xcode");
    EXPECT_EQ(xcode.displayName, "Xcode");
    EXPECT_EQ(xcode.systemImage, "hammer");
    EXPECT_EQ(xcode.bundleIds, std::vector<std::string>{"com.apple.dt.Xcode"});
    // Lookup is case-sensitive, so "xcode" misses the "Xcode" entry. A miss is no error: it gives
    // back the name as asked, with a generic icon and no bundle ids.
    for (const char* other : {"xcode", "Nope"}) {
        const auto info = DevCacheDetectorCatalog::info(other);
        EXPECT_EQ(info, (DevCacheDetectorInfo{other, "shippingbox", {}, ""}));
    }
    EXPECT_EQ(DevCacheDetectorCatalog::info("Cargo+Go").displayName, "Cargo and Go");
    // The Mac runs all sixteen; Linux has no Xcode, so its detector is no
    // detector's name there.
    const auto mac = DevCacheDetectorCatalog::knownNames(PlatformPathRules::macOS());
    ASSERT_EQ(mac.size(), 16u);
    EXPECT_EQ((std::vector<std::string>(mac.begin(), mac.begin() + 3)),
              (std::vector<std::string>{"Cargo+Go", "ClaudeCode", "Codex"}));
    EXPECT_EQ(mac[14], "VSCode");
    EXPECT_EQ(mac[15], "Xcode");
    // Xcode sits last, at index 15, so dropping the last element leaves the fifteen names expected
    // when no rules are passed.
    auto linux = mac;
    linux.pop_back();
    EXPECT_EQ(DevCacheDetectorCatalog::knownNames(), linux);
    EXPECT_FALSE(DevCacheDetectorCatalog::isAvailable("Xcode"));
    EXPECT_TRUE(DevCacheDetectorCatalog::isAvailable("Xcode", PlatformPathRules::macOS()));
    EXPECT_TRUE(DevCacheDetectorCatalog::isAvailable("Docker"));
}
