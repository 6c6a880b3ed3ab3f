// Matching grown paths to the well-known growth places: the deepest folder
// wins, then the most specific pattern, then the earlier row.
#include <gtest/gtest.h>

#include "Investigation/GrowthHotFolders.hpp"

namespace velmora {
namespace {

// The expected depth counts the components of the matched folder, not of the input path:
// /Users/ann/Downloads gives 3 and /Applications/Xcode.app gives 2, however far below them the
// input reaches. Nested places show the deepest-wins rule, such as the inner of two node_modules
// folders at depth 6.
TEST(GrowthHotFoldersTests, DeepestPlaceHoldingThePath) {
    const std::string ann = "/Users/ann";
    const struct {
        std::string path;
        std::optional<std::string> label;
        // Holds the folder that matched, which is often an ancestor of the input. Rows without a
        // label leave it empty and are not compared on it.
        std::string matchedPath;
        std::int64_t depth;
    } cases[] = {
        {ann + "/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", "Docker",
         ann + "/Library/Containers/com.docker.docker", 5},
        {ann + "/Library/Application Support/MobileSync/Backup/X", "iOS backups",
         ann + "/Library/Application Support/MobileSync/Backup", 6},
        {ann + "/code/web/node_modules/react/index.js", "node_modules", ann + "/code/web/node_modules", 5},
        {ann + "/code/node_modules/a/node_modules/b", "node_modules",
         ann + "/code/node_modules/a/node_modules", 6},
        {ann + "/Library/Caches/com.example.app/data.db", "Caches", ann + "/Library/Caches", 4},
        {ann + "/Downloads", "Downloads", ann + "/Downloads", 3},
        {"/Applications/Xcode.app/Contents/Developer", "App updates", "/Applications/Xcode.app", 2},
        {"/Applications/Utilities", std::nullopt, "", 0},
        {"/Library/Developer/CoreSimulator/Volumes/X", "iOS Simulators", "/Library/Developer/CoreSimulator",
         3},
        {ann + "/.cache/huggingface/hub", "Hugging Face models", ann + "/.cache/huggingface", 4},
        {ann + "/pictures/Trip.photosLibrary/resources", "Photos library",
         ann + "/pictures/Trip.photosLibrary", 4},
        {"/", std::nullopt, "", 0},
        {"", std::nullopt, "", 0},
        {"/var/folders/x", std::nullopt, "", 0},
        // The places where growth lands on Linux, beside their macOS rows.
        {ann + "/.cache/pip", "Caches", ann + "/.cache", 3},
        {ann + "/.local/share/Trash/files/x", "Trash", ann + "/.local/share/Trash", 5},
        {ann + "/.local/share/gnome-shell/x", "App data", ann + "/.local/share", 4},
        {ann + "/.local/share/containers/storage/x", "App containers", ann + "/.local/share/containers", 5},
        {ann + "/.var/app/org.gimp.GIMP/cache", "App containers", ann + "/.var/app", 4},
        {ann + "/snap/firefox/common", "App containers", ann + "/snap", 3},
        {ann + "/Videos/trip.mp4", "Videos", ann + "/Videos", 3},
        {ann + "/Movies/trip.mov", "Movies", ann + "/Movies", 3},
    };
    for (const auto& c : cases) {
        const auto match = GrowthHotFolders::match(c.path, ann);
        // Both sides must agree on whether there is a match before either is dereferenced. The
        // fatal form ends the test here, so a row that wrongly matches cannot reach the empty
        // label below.
        ASSERT_EQ(match.has_value(), c.label.has_value()) << c.path;
        if (!match) continue;
        EXPECT_EQ(match->folder.label, *c.label) << c.path;
        EXPECT_EQ(match->matchedPath, c.matchedPath) << c.path;
        EXPECT_EQ(match->depth, c.depth) << c.path;
    }
}

// The order of the calls matters: the table is first used for ann, so the second call fails if the
// home-based patterns of the first are still in use. The third then shows that bob's own folders
// match.
TEST(GrowthHotFoldersTests, AnotherHomeRecompilesTheTable) {
    ASSERT_TRUE(GrowthHotFolders::match("/Users/ann/Downloads", "/Users/ann"));
    EXPECT_FALSE(GrowthHotFolders::match("/Users/ann/Downloads", "/Users/bob"));
    EXPECT_TRUE(GrowthHotFolders::match("/Users/bob/Downloads/x", "/Users/bob"));
}

// The list follows table order, so moving a generic row changes the result as much as renaming it.
// A missing suffix would show as "-", for example "Caches:-", instead of going unnoticed.
TEST(GrowthHotFoldersTests, GenericRowsCarryTheirOwnerSuffix) {
    std::vector<std::string> generic;
    for (const auto& row : GrowthHotFolders::all()) {
        if (row.isGeneric) generic.push_back(row.label + ":" + row.ownerSuffix.value_or("-"));
    }
    EXPECT_EQ(generic, (std::vector<std::string>{"Caches:cache", "App data:data", "App containers:data"}));
    // Movies and the desktop's Videos folder are rows of their own.
    EXPECT_EQ(GrowthHotFolders::all().size(), 20u);
}

}  // namespace
}  // namespace velmora
