/*
 * Checks how a directory tree becomes treemap tiles: first-level children turn into groups or
 * leaves, and the children of a group become leaves inside it. Small builders make the trees by
 * hand, and canvas sizes are chosen so that the resulting cells have round numbers. The geometry
 * behind most expectations is a 3-point margin round the canvas, then 1 point taken off every side
 * of a first-level cell. Tiles hold pointers into the tree, so the tests also cover who keeps that
 * tree alive, and how TreemapLayoutCache decides between reusing a layout and making a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StorageMap/TreemapLayoutCache.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"

using velmora::DirectoryNode;
using velmora::TreemapLayoutCache;
using velmora::TreemapLayoutResult;
using velmora::TreemapRect;
using velmora::TreemapSize;
using velmora::TreemapTile;

namespace {

DirectoryNode file(const std::string& path, std::int64_t bytes) {
    DirectoryNode node;
    node.path = path;
    // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    node.name = path.substr(path.rfind('/') + 1);
    node.allocSize = bytes;
    node.fileCount = 1;
    return node;
}

// Size and file count are the sums over the direct children, which carry their own totals already.
// A folder whose children are all empty therefore weighs 0 and gets no tile unless the test sets
// allocSize afterwards.
DirectoryNode folder(const std::string& path, std::vector<DirectoryNode> children) {
    DirectoryNode node = file(path, 0);
    node.isDirectory = true;
    node.fileCount = 0;
    for (const auto& child : children) {
        node.allocSize += child.allocSize;
        node.fileCount += child.fileCount;
    }
    node.children = std::move(children);
    return node;
}

// A folder with bytes but no children read (as the tree's second level holds it).
DirectoryNode emptyFolder(const std::string& path, std::int64_t bytes) {
    DirectoryNode node = file(path, bytes);
    node.isDirectory = true;
    return node;
}

// Stands for the items too small to be listed one by one. The name is set after file() has run,
// since file() would otherwise leave the last part of the path there.
DirectoryNode remainder(const std::string& parent, std::int64_t bytes, std::int64_t count) {
    DirectoryNode node = file(DirectoryNode::remainderPath(parent), bytes);
    node.name = DirectoryNode::remainderName;
    node.isAggregateRemainder = true;
    node.remainderCount = count;
    return node;
}

std::shared_ptr<const DirectoryNode> shared(DirectoryNode node) {
    return std::make_shared<const DirectoryNode>(std::move(node));
}

// The caller keeps no pointer to the tree, so the returned result has to own it; paths() and the
// checks read nodes through the tiles long after this returns.
TreemapLayoutResult layout(DirectoryNode root, double width, double height) {
    return TreemapLayoutResult::make(shared(std::move(root)), {width, height});
}

std::vector<std::string> paths(const std::vector<TreemapTile>& tiles) {
    std::vector<std::string> out;
    for (const auto& tile : tiles) out.push_back(tile.node->path);
    return out;
}

// Compares within 1e-9 because the positions come from divisions and need not be exact.
void expectRect(const TreemapRect& actual, const TreemapRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

}  // namespace

TEST(TreemapLayoutResult, FoldersWithoutBytesOrRoomPlaceNoTile) {
    const struct {
        const char* name;
        DirectoryNode root;
        double width;
        double height;
    } cases[] = {
        {"no children", folder("/r", {}), 400, 300},
        {"only empty children", folder("/r", {file("/r/a", 0), folder("/r/b", {file("/r/b/x", 0)})}), 400,
         300},
        {"6 wide", folder("/r", {file("/r/a", 10)}), 6, 300},
        {"6 high", folder("/r", {file("/r/a", 10)}), 400, 6},
        {"negative", folder("/r", {file("/r/a", 10)}), -50, 300},
    };
    // The margin takes 3 from each side, so a canvas 6 wide or 6 high leaves a content area of 0.
    for (const auto& c : cases) {
        const auto result = layout(c.root, c.width, c.height);
        // The requested size is kept as given, even a width of -50, although nothing was placed.
        EXPECT_EQ(result.size, (TreemapSize{c.width, c.height})) << c.name;
        EXPECT_EQ(result.rootPath, "/r") << c.name;
        EXPECT_TRUE(result.groups.empty()) << c.name;
        EXPECT_TRUE(result.leaves.empty()) << c.name;
    }
    const auto& empty = *TreemapLayoutResult::empty();
    EXPECT_EQ(empty.size, (TreemapSize{0, 0}));
    EXPECT_EQ(empty.rootPath, "");
    EXPECT_TRUE(empty.groups.empty() && empty.leaves.empty());
    EXPECT_EQ(empty.hitTest(0, 0), nullptr);
}

TEST(TreemapLayoutResult, ACellBecomesAGroupOnlyWhenStrictlyLargerThan40By34) {
    const auto withChildren = folder("/r/d", {file("/r/d/x", 10)});
    auto ofEmptyChildren = folder("/r/d", {file("/r/d/x", 0), file("/r/d/y", 0)});
    // folder() summed the empty children to 0. Without this size the cell would have no weight and
    // the case would test nothing.
    ofEmptyChildren.allocSize = 10;
    const struct {
        const char* name;
        DirectoryNode child;
        double width;
        double height;
        bool group;
    } cases[] = {
        {"exactly 40 wide", withChildren, 46, 100, false},
        {"exactly 34 high", withChildren, 100, 40, false},
        {"40.01 by 34.01", withChildren, 46.01, 40.01, true},
        {"remainder, however large", remainder("/r", 10, 3), 800, 600, false},
        {"folder without children", emptyFolder("/r/d", 10), 800, 600, false},
        {"group of empty children", ofEmptyChildren, 800, 600, true},
    };
    // The cell is the canvas less 6 each way: 46 gives exactly 40 wide and a height of 40 gives
    // exactly 34, both still leaves. At 46.01 by 40.01 the cell is 40.01 by 34.01 and becomes a
    // group. A remainder or a folder without children stays a leaf at any of the sizes tried.
    for (const auto& c : cases) {
        const auto result = layout(folder("/r", {c.child}), c.width, c.height);
        // The one cell fills the content area; its tile is the cell less 1 on every side.
        const TreemapRect expected{4, 4, c.width - 8, c.height - 8};
        if (c.group) {
            ASSERT_EQ(result.groups.size(), 1u) << c.name;
            EXPECT_EQ(result.groups[0].kind, TreemapTile::Kind::group);
            // A null parentPath marks a first-level tile; only tiles inside a group carry one.
            EXPECT_EQ(result.groups[0].parentPath, nullptr);
            expectRect(result.groups[0].rect, expected);
            // Reading children[0] relies on every case marked as a group having at least one
            // child. A group is still drawn when its children are all empty, just without leaves
            // in it.
            if (c.child.children[0].allocSize == 0) {
                EXPECT_TRUE(result.leaves.empty()) << c.name;
            }
        } else {
            EXPECT_TRUE(result.groups.empty()) << c.name;
            ASSERT_EQ(result.leaves.size(), 1u) << c.name;
            EXPECT_EQ(result.leaves[0].kind, TreemapTile::Kind::leaf);
            EXPECT_EQ(result.leaves[0].parentPath, nullptr);
            expectRect(result.leaves[0].rect, expected);
        }
    }
}

TEST(TreemapLayoutResult, GrandchildrenAreLeavesInsideTheGroupBelowItsStrip) {
    // The canvas 76 x 62 makes the group's cell (3, 3, 70, 56) and its content
    // (6, 24, 64, 32): 127 and 1 units put the second grandchild 0.5 wide.
    const auto result = layout(
        folder("/r",
               {folder("/r/g", {file("/r/g/big", 127), folder("/r/g/thin", {file("/r/g/thin/x", 1)})})}),
        76, 62);
    // The content starts 3 in from the cell's left and 21 below its top, giving 70 - 6 = 64 by 56
    // - 21 - 3 = 32. One unit of 128 is then 64 / 128 = 0.5 wide, and a leaf that thin is dropped.
    ASSERT_EQ(paths(result.groups), std::vector<std::string>{"/r/g"});
    ASSERT_EQ(paths(result.leaves), std::vector<std::string>{"/r/g/big"});
    // Unlike first-level tiles, a grandchild fills its whole cell: 64 * 127 / 128 = 63.5, with
    // nothing taken off the sides.
    expectRect(result.leaves[0].rect, {6, 24, 63.5, 32});
    ASSERT_NE(result.leaves[0].parentPath, nullptr);
    EXPECT_EQ(*result.leaves[0].parentPath, "/r/g");

    // A third grandchild 0.51 by 0.51 in the corner is kept: 63.49 x 32,
    // then 0.51 x 31.49, then 0.51 x 0.51 (in units of 1/10000 point²).
    const auto small = layout(
        folder("/r",
               {folder("/r/g", {file("/r/g/a", 20316800), file("/r/g/b", 160599), file("/r/g/c", 2601)})}),
        76, 62);
    // The three weights add up to 20480000, which is 64 * 32 * 10000, so each weight is exactly
    // its area in those units. Together with the case above this puts the cut between 0.5 and
    // 0.51.
    ASSERT_EQ(paths(small.leaves), (std::vector<std::string>{"/r/g/a", "/r/g/b", "/r/g/c"}));
    EXPECT_GT(small.leaves[2].rect.width, 0.5);
    EXPECT_LT(small.leaves[2].rect.width, 0.52);
    EXPECT_GT(small.leaves[2].rect.height, 0.5);
    EXPECT_LT(small.leaves[2].rect.height, 0.52);
}

TEST(TreemapLayoutResult, LeavesFollowChildOrderAndEqualSizesKeepIt) {
    const auto result =
        layout(folder("/r", {file("/r/a", 5), folder("/r/g", {file("/r/g/x", 3), file("/r/g/y", 2)}),
                             file("/r/b", 5), file("/r/zero", 0)}),
               800, 400);
    EXPECT_EQ(paths(result.groups), std::vector<std::string>{"/r/g"});
    // The leaves of a group appear at the group's own place among its siblings, and the empty file
    // has no entry. That makes b the leaf at index 3.
    EXPECT_EQ(paths(result.leaves), (std::vector<std::string>{"/r/a", "/r/g/x", "/r/g/y", "/r/b"}));
    // Two equal children: the first of them is placed first (above or left of the second).
    const auto& a = result.leaves[0].rect;
    const auto& b = result.leaves[3].rect;
    // a, g and b all weigh 5, so only the rule for ties decides which comes first.
    EXPECT_TRUE(a.x < b.x || a.y < b.y);
    for (const auto* name : {"/r/g/x", "/r/g/y"}) {
        const auto* leaf = result.tile(name);
        ASSERT_NE(leaf, nullptr);
        const auto& g = result.groups[0].rect;
        EXPECT_GE(leaf->rect.y, g.y + TreemapLayoutResult::groupTopStrip);
        EXPECT_LE(leaf->rect.x + leaf->rect.width, g.x + g.width);
    }
}

TEST(TreemapLayoutResult, CellsTooNarrowToShrinkGetTheNullRectangle) {
    const auto narrow = layout(folder("/r", {file("/r/a", 10)}), 7.5, 100);
    ASSERT_EQ(narrow.leaves.size(), 1u);
    // A cell 1.5 wide less 1 on both sides would be -0.5, so the rectangle is null. The leaf
    // itself stays in the list, and code that walks leaves has to expect such an entry.
    EXPECT_TRUE(TreemapTile::isNull(narrow.leaves[0].rect));
    EXPECT_EQ(narrow.hitTest(4, 50), nullptr);
    EXPECT_EQ(narrow.hitTest(4.5, 50), nullptr);

    const auto two = layout(folder("/r", {file("/r/a", 10)}), 8, 100);
    ASSERT_EQ(two.leaves.size(), 1u);
    EXPECT_FALSE(TreemapTile::isNull(two.leaves[0].rect));
    // At 8 wide the cell is 2 and the tile is exactly 0 wide: a real position, not the null
    // rectangle. No point can hit it, since the right edge does not belong to a tile.
    expectRect(two.leaves[0].rect, {4, 4, 0, 92});
    EXPECT_EQ(two.hitTest(4, 50), nullptr);
}

TEST(TreemapLayoutResult, HitTestFindsLeavesThenGroupsAndNothingInGaps) {
    // Two equal grandchildren: (6, 24, 32, 32) and (38, 24, 32, 32) in the group (4, 4, 68, 54).
    const auto result =
        layout(folder("/r", {folder("/r/g", {file("/r/g/a", 1), file("/r/g/b", 1)})}), 76, 62);
    ASSERT_EQ(result.leaves.size(), 2u);
    expectRect(result.leaves[0].rect, {6, 24, 32, 32});
    expectRect(result.leaves[1].rect, {38, 24, 32, 32});
    const struct {
        double x;
        double y;
        const char* path;
    } cases[] = {
        {38, 30, "/r/g/b"},     // the shared edge belongs to the leaf that begins there
        {37.99, 30, "/r/g/a"},  // just before it
        {10, 5, "/r/g"},        // the header band
        {5, 40, "/r/g"},        // the margin inside the group
        {70.5, 57, "/r/g"},     // right of and below the leaves, inside the group
        {3.5, 40, nullptr},     // between the canvas edge and the group
        {1, 1, nullptr},        // the canvas margin
        {72, 40, nullptr},      // the group's right edge is outside it
        {-1, 40, nullptr},
    };
    // Leaves are tried before groups, so the group answers only where no leaf lies. The leaves end
    // at x = 70 and y = 56 and the group at 72 and 58, which is why (70.5, 57) finds the group and
    // x = 72 finds nothing.
    for (const auto& c : cases) {
        const auto* tile = result.hitTest(c.x, c.y);
        if (c.path == nullptr) {
            EXPECT_EQ(tile, nullptr) << c.x << "," << c.y;
        } else {
            ASSERT_NE(tile, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(tile->id(), c.path) << c.x << "," << c.y;
        }
    }
    // Between two first-level tiles lies a 2-point gap.
    const auto side = layout(folder("/r", {file("/r/a", 1), file("/r/b", 1)}), 206, 106);
    // The content is 200 wide from x = 3, so the cells meet at 103. Less 1 on each side, a covers
    // 4 to 102 and b starts at 104.
    ASSERT_EQ(side.leaves.size(), 2u);
    EXPECT_EQ(side.hitTest(102.5, 50), nullptr);
    EXPECT_EQ(side.hitTest(101.5, 50)->id(), "/r/a");
    EXPECT_EQ(side.hitTest(104, 50)->id(), "/r/b");
}

TEST(TreemapLayoutResult, TilesPointIntoTheKeptTreeAndCopiesShareIt) {
    auto tree =
        shared(folder("/r", {folder("/r/g", {file("/r/g/a", 1), file("/r/g/b", 1)}), file("/r/c", 1)}));
    // Taken before the pointer is given up below, to prove later that the tiles refer to these
    // very nodes and not to copies.
    const DirectoryNode* group = &tree->children[0];
    TreemapLayoutResult copy;
    {
        const auto result = TreemapLayoutResult::make(tree, {400, 300});
        // Once this pointer and then the first result are gone, copy is what keeps the nodes
        // alive. If copying a result did not share the tree, every check after the block would
        // read freed memory.
        tree.reset();
        copy = result;
    }
    ASSERT_EQ(copy.groups.size(), 1u);
    EXPECT_EQ(copy.groups[0].node, group);
    EXPECT_EQ(copy.leaves[0].node, &group->children[0]);
    // The parent path is the address of the group node's own string, so it lives exactly as long
    // as the tree.
    EXPECT_EQ(copy.leaves[0].parentPath, &group->path);
    EXPECT_EQ(copy.tile("/r/c")->node->name, "c");
    EXPECT_EQ(copy.tile("/r/missing"), nullptr);
}

TEST(TreemapLayoutCache, KeepsOneLayoutPerTreeAndSize) {
    TreemapLayoutCache cache;
    const auto first = shared(folder("/r", {file("/r/a", 1)}));
    const auto other = shared(folder("/s", {file("/s/a", 1)}));
    const auto samePath = shared(folder("/r", {file("/r/a", 1)}));

    const auto a = cache.layout(first, {400, 300});
    EXPECT_EQ(cache.layout(first, {400, 300}), a);
    EXPECT_EQ(a->tree, first);
    // Sizes are compared exactly: a difference of 0.0001 is enough for a new layout.
    const auto resized = cache.layout(first, {400, 300.0001});
    EXPECT_NE(resized, a);
    EXPECT_EQ(resized->size, (TreemapSize{400, 300.0001}));
    const auto elsewhere = cache.layout(other, {400, 300.0001});
    EXPECT_NE(elsewhere, resized);
    EXPECT_EQ(elsewhere->rootPath, "/s");
    const auto back = cache.layout(first, {400, 300});
    // The same tree and size as at the start, yet a new object, because the cache holds only the
    // latest layout. The variable a still owns the old one, so its address cannot have been reused
    // and comparing pointers is meaningful.
    EXPECT_NE(back, a);
    EXPECT_EQ(back->leaves.size(), 1u);
    const auto anotherScan = cache.layout(samePath, {400, 300});
    // Trees are told apart by identity, not content. This one has equal paths and sizes but is
    // another object, as after a new scan, and must not get the layout of the old tree.
    EXPECT_NE(anotherScan, back);
    EXPECT_EQ(anotherScan->tree, samePath);

    TreemapLayoutCache fresh;
    // A null tree is allowed and gives a layout without tiles that still reports the requested
    // size.
    const auto none = fresh.layout(nullptr, {10, 10});
    EXPECT_EQ(none->size, (TreemapSize{10, 10}));
    EXPECT_TRUE(none->leaves.empty());
}

TEST(DirectoryNode, DisplayNameNamesTheRemainderBySize) {
    // A count of 0 leaves the number out. Other nodes show their plain name, since the remainder
    // flag, not the name, selects this wording.
    EXPECT_EQ(remainder("/r", 10, 0).displayName(), "Smaller items");
    EXPECT_EQ(remainder("/r", 10, 3).displayName(), "3 smaller items");
    EXPECT_EQ(remainder("/r", 10, 1).displayName(), "1 smaller items");
    EXPECT_EQ(file("/r/Other", 10).displayName(), "Other");
    EXPECT_EQ(file("/r/notes.txt", 10).displayName(), "notes.txt");
}
