#include <gtest/gtest.h>

#include "DevCaches/DevCacheScope.hpp"

namespace velmora {
namespace {

DevCacheLocation at(const std::string& path, int64_t size, std::vector<DevCacheMember> members = {}) {
    DevCacheLocation location;
    location.path = path;
    location.sizeBytes = size;
    location.detectorName = "Fixture";
    location.members = std::move(members);
    return location;
}

std::vector<std::string> pathsOf(const std::vector<DevCacheLocation>& locations) {
    std::vector<std::string> paths;
    for (const auto& location : locations) paths.push_back(location.path);
    return paths;
}

// Findings count only where the scan's roots hold them: a scan of /usr keeps
// none of the home folder's caches, a scan of the home folder keeps them.
TEST(DevCacheScope, ALocationCountsOnlyInsideTheRoots) {
    const std::vector<DevCacheLocation> found{
        at("/home/me/.npm/_cacache", 10), at("/home/me/.cargo/registry", 20), at("docker://images", 5),
        at("/home/me/Projects", 30,
           {{"/home/me/Projects/a/node_modules", 12}, {"/work/b/node_modules", 18}})};
    EXPECT_TRUE(DevCacheScope::within(found, {"/usr"}, "/home/me").empty());
    EXPECT_EQ(pathsOf(DevCacheScope::within(found, {"/home/me"}, "/home/me")),
              (std::vector<std::string>{"/home/me/.npm/_cacache", "/home/me/.cargo/registry",
                                        "docker://images", "/home/me/Projects"}));
    EXPECT_EQ(pathsOf(DevCacheScope::within(found, {"/"}, "/home/me")).size(), 4u);
    EXPECT_EQ(pathsOf(DevCacheScope::within(found, {"/home/me/.cargo", "/home/me/.npmrc"}, "/home/me")),
              (std::vector<std::string>{"/home/me/.cargo/registry", "docker://images"}));
    // A grouped location keeps the members the roots hold, with their sizes.
    const auto work = DevCacheScope::within(found, {"/work"}, "/home/me");
    ASSERT_EQ(work.size(), 1u);
    EXPECT_EQ(work[0].members, (std::vector<DevCacheMember>{{"/work/b/node_modules", 18}}));
    EXPECT_EQ(work[0].sizeBytes, 18);
    // A scan recorded without roots keeps everything.
    EXPECT_EQ(DevCacheScope::within(found, {}, "/home/me").size(), 4u);
}

}  // namespace
}  // namespace velmora
