#include <gtest/gtest.h>

#include <filesystem>

#include "ScanEngine/Incremental/WalkOrder.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using Paths = std::vector<std::string>;

// A root with top-level files and folders; the listing order is whatever the
// file system gives, so expectations are derived from the listing itself.
class WalkOrderTest : public ::testing::Test {
protected:
    WalkOrderTest() {
        root_ = fs::canonical(dir_.path()).string();
        for (const auto* name : {"d1", "d2", "d1/sub"}) fs::create_directories(fs::path(root_) / name);
        for (const auto* name : {"f1", "f2", "f3", "d1/x", "d1/y", "d2/z", "d1/sub/w"}) {
            test::writeFile(fs::path(root_) / name, "data");
        }
    }

    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    TempDir dir_;
    std::string root_;
};

TEST_F(WalkOrderTest, RootsComponentsAndAncestors) {
    WalkOrder order({"/", root_, root_ + "/d1"}, false);
    EXPECT_EQ(order.rootIndex("/etc"), 0u);
    EXPECT_EQ(order.rootIndex(at("f1")), 1u);
    EXPECT_EQ(order.rootIndex(at("d1/x")), 2u);  // the longest root
    EXPECT_EQ(order.rootIndex(at("d1x")), 1u);
    EXPECT_EQ(WalkOrder({"/b"}, false).rootIndex("/elsewhere"), 0u);

    EXPECT_EQ(WalkOrder::components("/a/b//c", "/"), (Paths{"a", "b", "c"}));
    EXPECT_EQ(WalkOrder::components("/r/a/b", "/r"), (Paths{"a", "b"}));
    EXPECT_TRUE(WalkOrder::components("/r", "/r").empty());

    WalkOrder one({root_}, true);
    EXPECT_TRUE(one.precedes(at("d1"), at("d1/sub/w")));
    EXPECT_FALSE(one.precedes(at("d1/sub/w"), at("d1")));
    EXPECT_TRUE(one.precedes(at("f1"), at("f1")));
    // A lower root index goes first, whatever the listings say.
    WalkOrder two({at("d2"), at("d1")}, false);
    EXPECT_TRUE(two.precedes(at("d2/z"), at("d1/x")));
    EXPECT_FALSE(two.precedes(at("d1/x"), at("d2/z")));
}

TEST_F(WalkOrderTest, ListingPositionsDecideAndParallelWalksPutRootFilesLast) {
    WalkOrder sequential({root_}, false);
    const auto top = sequential.listing(root_);
    ASSERT_EQ(top.size(), 5u);
    EXPECT_TRUE(top.at("d1").isDirectory);
    EXPECT_FALSE(top.at("f1").isDirectory);
    const bool fileListedFirst = top.at("f1").index < top.at("d1").index;
    EXPECT_EQ(sequential.precedes(at("f1"), at("d1/x")), fileListedFirst);
    EXPECT_EQ(sequential.precedes(at("d1/x"), at("f1")), !fileListedFirst);

    WalkOrder parallel({root_}, true);
    EXPECT_TRUE(parallel.precedes(at("d1/x"), at("f1")));
    EXPECT_FALSE(parallel.precedes(at("f1"), at("d1/x")));
    // Below the top level the positions alone decide, also in parallel mode.
    const auto inner = parallel.listing(at("d1"));
    const bool xFirst = inner.at("x").index < inner.at("sub").index;
    EXPECT_EQ(parallel.precedes(at("d1/x"), at("d1/sub/w")), xFirst);
    // Two files at the top level keep their listing order.
    EXPECT_EQ(parallel.precedes(at("f1"), at("f2")), top.at("f1").index < top.at("f2").index);
}

TEST_F(WalkOrderTest, MissingNamesComeLastAndEarliestKeepsTheFirstOfEquals) {
    WalkOrder order({root_}, false);
    EXPECT_TRUE(order.precedes(at("d2/z"), at("d2/gone")));
    EXPECT_FALSE(order.precedes(at("d2/gone"), at("d2/z")));
    EXPECT_FALSE(order.precedes(at("d2/gone"), at("d2/lost")));
    EXPECT_EQ(order.earliest({at("d2/gone"), at("d2/lost")}), at("d2/gone"));
    EXPECT_EQ(order.earliest({at("d2/lost"), at("d2/gone")}), at("d2/lost"));
    EXPECT_EQ(order.earliest({at("d2/gone"), at("d2/z"), at("d2")}), at("d2"));

    // A folder that cannot be listed counts as empty and is cached as such.
    EXPECT_TRUE(order.listing(at("nowhere")).empty());
    fs::create_directories(at("nowhere"));
    test::writeFile(at("nowhere/a"), "x");
    EXPECT_TRUE(order.listing(at("nowhere")).empty());
    EXPECT_FALSE(order.precedes(at("nowhere/a"), at("nowhere/b")));

    // The listing of the disk now, not of an earlier scan.
    WalkOrder fresh({root_}, false);
    EXPECT_EQ(fresh.listing(at("nowhere")).size(), 1u);
}

}  // namespace
}  // namespace velmora
