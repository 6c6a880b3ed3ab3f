#include <gtest/gtest.h>

#include "DevCaches/DevCacheDetectorCatalog.hpp"

using namespace velmora;

TEST(DevCacheDetectorCatalog, KnownAndUnknownNames) {
    const auto xcode = DevCacheDetectorCatalog::info("Xcode");
    EXPECT_EQ(xcode.displayName, "Xcode");
    EXPECT_EQ(xcode.systemImage, "hammer");
    EXPECT_EQ(xcode.bundleIds, std::vector<std::string>{"com.apple.dt.Xcode"});
    for (const char* other : {"xcode", "Nope"}) {
        const auto info = DevCacheDetectorCatalog::info(other);
        EXPECT_EQ(info, (DevCacheDetectorInfo{other, "shippingbox", {}, ""}));
    }
    EXPECT_EQ(DevCacheDetectorCatalog::info("Cargo+Go").displayName, "Cargo and Go");
    const auto names = DevCacheDetectorCatalog::knownNames();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 3)),
              (std::vector<std::string>{"Cargo+Go", "ClaudeCode", "Codex"}));
    EXPECT_EQ(names[14], "VSCode");
    EXPECT_EQ(names[15], "Xcode");
}
