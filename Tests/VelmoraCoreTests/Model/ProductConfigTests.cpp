/*
 * Checks the form of the product's addresses and identifiers, not their full values, so the domain
 * can change without touching these tests.
 */
#include <gtest/gtest.h>

#include "Model/ProductConfig.hpp"

using velmora::ProductConfig;

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    // Searching backwards from position 0 can match at the start only, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test must come first: for a shorter string the unsigned subtraction would wrap to
    // a huge offset.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TEST(ProductConfig, AddressesAreSecureWithFixedPaths) {
    for (const auto& url : {ProductConfig::siteURL(), ProductConfig::appcastURL(),
                            ProductConfig::latestDownloadURL(), ProductConfig::supportAPIURL()}) {
        EXPECT_TRUE(startsWith(url, "https://")) << url;
        // Fails when the host part is empty and only the scheme is left.
        EXPECT_GT(url.size(), std::string("https://").size()) << url;
    }
    EXPECT_TRUE(endsWith(ProductConfig::appcastURL(), "/appcast.xml"));
    EXPECT_TRUE(endsWith(ProductConfig::latestDownloadURL(), "/Velmora-latest.dmg"));
    EXPECT_TRUE(endsWith(ProductConfig::supportAPIURL(), "/v1/support"));
    // Also rules out a trailing slash or a path on the site address.
    EXPECT_EQ(ProductConfig::siteURL(), "https://" + ProductConfig::domain());
    EXPECT_NE(ProductConfig::supportEmail().find('@'), std::string::npos);
}

TEST(ProductConfig, LogSubsystemIsTheIdentifiersPrefix) {
    const auto id = ProductConfig::bundleIdentifier();
    const auto prefix = ProductConfig::logSubsystem();
    // The added dot makes the prefix end at a component border: "com.exam" does not pass for
    // "com.example.app".
    EXPECT_TRUE(startsWith(id, prefix + ".")) << id;
    EXPECT_EQ(std::count(prefix.begin(), prefix.end(), '.'), 1);
}
