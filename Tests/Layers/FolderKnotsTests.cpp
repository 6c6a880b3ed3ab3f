/*
 * Tests the folder checks on the real sources and on small planted trees. The first three tests
 * read the project's own Layers.txt and fail with the message of each finding. The others start
 * from PlantedFolders, a tree without knots, replace its layer list or add files, and compare the
 * knots or violations with the expected text. Where a knot is planted in the table tests,
 * checkIncludeLayers must pass as well, which shows that the folder check finds what the include
 * check does not.
 */
#include <gtest/gtest.h>

#include "FolderKnots.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

using velmora::test::checkSourcesBesideHeaders;
using velmora::test::findFolderKnots;
using velmora::test::readLayerOrder;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace fs = std::filesystem;

namespace {

// Three feature folders that include downwards only: Cache below Engine below
// Models, each with a header and its source.
struct PlantedFolders {
    TempDir dir;
    // Declared after `dir` because its initializer uses it, and members are initialized in order
    // of declaration.
    fs::path sources = dir / "Sources";
    std::string layers = "Core/Cache\nCore/Engine\nCore/Models\n";

    // The include texts leave out the leading "Core/", and the messages expected below quote them
    // as written here. Engine reaches Cache through the Detectors subfolder, which matters when
    // folders are read on their own: the edge then goes to Core/Cache/Detectors, not to
    // Core/Cache.
    PlantedFolders() {
        writeFile(sources / "Core/Cache/CacheRecord.hpp", "#pragma once\n");
        writeFile(sources / "Core/Cache/CacheRecord.cpp", "#include \"Cache/CacheRecord.hpp\"\n");
        writeFile(sources / "Core/Cache/Detectors/Detector.hpp", "#include \"Cache/CacheRecord.hpp\"\n");
        writeFile(sources / "Core/Engine/EngineRows.hpp", "#include \"Cache/Detectors/Detector.hpp\"\n");
        writeFile(sources / "Core/Engine/EngineRows.cpp", "#include \"EngineRows.hpp\"\n");
        writeFile(sources / "Core/Models/ModelFinder.hpp", "#include \"Engine/EngineRows.hpp\"\n");
    }

    // Writes the list anew at each call, so a test can change `layers` after construction and has
    // to do so before calling this.
    std::vector<std::string> order() const {
        writeFile(dir / "Layers.txt", layers);
        return readLayerOrder(dir / "Layers.txt");
    }
};

}  // namespace

TEST(FolderKnots, NoTwoFoldersOfTheSourcesIncludeEachOther) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    const auto order = readLayerOrder(sources / "Layers.txt");
    // With an empty list no file would belong to a folder, no edge would arise, and the test would
    // pass without checking anything.
    ASSERT_FALSE(order.empty());
    // ADD_FAILURE does not stop the test, so one run names all the knots.
    for (const auto& knot : findFolderKnots(sources, order)) ADD_FAILURE() << knot.message;
}

TEST(FolderKnots, EverySourceLiesInTheLayerOfItsHeader) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    for (const auto& violation : checkSourcesBesideHeaders(sources, readLayerOrder(sources / "Layers.txt"))) {
        ADD_FAILURE() << violation.message;
    }
}

TEST(FolderKnots, TheListNamesFoldersAndNoFileButTheApplicationsMain) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    for (const auto& entry : readLayerOrder(sources / "Layers.txt")) {
        if (entry == "Velmora/main.cpp") continue;
        // Also catches a misspelt or removed folder, which findFolderKnots would take for a folder
        // without files and pass over in silence.
        EXPECT_TRUE(fs::is_directory(sources / entry)) << entry << " is not a folder of the sources";
    }
}

// The starting point for the tests below: since the planted tree has no findings, what they find
// comes from the files or the list they change.
TEST(FolderKnots, FoldersThatIncludeDownwardsHoldNoKnot) {
    PlantedFolders tree;
    EXPECT_TRUE(findFolderKnots(tree.sources, tree.order()).empty());
    EXPECT_TRUE(checkSourcesBesideHeaders(tree.sources, tree.order()).empty());
}

// A file the list names on its own climbs nothing, and a folder listed inside
// another counts with it: the include check passes both, the folders do not.
TEST(FolderKnots, AKnotThroughASingleFileOrANestedFolderIsNamed) {
    const struct {
        const char* name;
        const char* layers;
        const char* file;
        const char* include;
        const char* message;
    } cases[] = {
        {"a single file listed above the folders it uses",
         "Core/Cache\nCore/Engine\nCore/Models\nCore/Cache/Wiring.cpp\n", "Core/Cache/Wiring.cpp",
         "Models/ModelFinder.hpp",
         "Core/Cache, Core/Engine and Core/Models include each other: Core/Cache/Wiring.cpp includes "
         "\"Models/ModelFinder.hpp\"; Core/Engine/EngineRows.hpp includes \"Cache/Detectors/Detector.hpp\"; "
         "Core/Models/ModelFinder.hpp includes \"Engine/EngineRows.hpp\""},
        {"a subfolder listed above the folders it uses",
         "Core/Cache\nCore/Engine\nCore/Cache/Wiring\nCore/Models\n", "Core/Cache/Wiring/Wiring.hpp",
         "Engine/EngineRows.hpp",
         "Core/Cache and Core/Engine include each other: Core/Cache/Wiring/Wiring.hpp includes "
         "\"Engine/EngineRows.hpp\"; Core/Engine/EngineRows.hpp includes \"Cache/Detectors/Detector.hpp\""},
    };
    for (const auto& planted : cases) {
        PlantedFolders tree;
        tree.layers = planted.layers;
        writeFile(tree.sources / planted.file, std::string("#include \"") + planted.include + "\"\n");
        // The include check has to accept the tree, or the case would not show a knot that only
        // the folder check sees.
        EXPECT_TRUE(velmora::test::checkIncludeLayers(tree.sources, tree.order()).empty()) << planted.name;
        const auto knots = findFolderKnots(tree.sources, tree.order());
        // One knot, although the first case also closes a ring of own folders: Core/Cache,
        // Core/Models, Core/Engine, Core/Cache/Detectors and back. That ring spans three listed
        // folders, so the second pass drops it. ASSERT rather than EXPECT, because knots[0] is
        // read next.
        ASSERT_EQ(knots.size(), 1u) << planted.name;
        EXPECT_EQ(knots[0].message, planted.message) << planted.name;
    }
}

// Folders inside one listed folder count on their own: a subfolder and its
// parent, or two folders of a library listed as one, may not include each
// other, which the listed folders alone never show.
TEST(FolderKnots, AKnotInsideOneListedFolderIsNamed) {
    const struct {
        const char* name;
        const char* layers;
        std::vector<std::pair<const char*, const char*>> includes;  // file, include
        std::vector<std::string> folders;
        const char* message;
    } cases[] = {
        {"a folder and its own subfolder",
         "Core/Cache\nCore/Engine\nCore/Models\n",
         {{"Core/Cache/CacheIndex.cpp", "Cache/Detectors/Detector.hpp"}},
         {"Core/Cache", "Core/Cache/Detectors"},
         "Core/Cache and Core/Cache/Detectors include each other: Core/Cache/CacheIndex.cpp includes "
         "\"Cache/Detectors/Detector.hpp\"; Core/Cache/Detectors/Detector.hpp includes "
         "\"Cache/CacheRecord.hpp\""},
        {"two folders of a library listed as one",
         "Core/Cache\nCore/Engine\nCore/Models\nKit\n",
         {{"Kit/Server/Server.hpp", "Tools/Tool.hpp"}, {"Kit/Tools/Tool.hpp", "Server/Server.hpp"}},
         {"Kit/Server", "Kit/Tools"},
         "Kit/Server and Kit/Tools include each other: Kit/Server/Server.hpp includes \"Tools/Tool.hpp\"; "
         "Kit/Tools/Tool.hpp includes \"Server/Server.hpp\""},
    };
    for (const auto& planted : cases) {
        PlantedFolders tree;
        tree.layers = planted.layers;
        // The first case adds a single include, since the planted Detector.hpp already includes
        // CacheRecord.hpp and closes the ring. Kit is not in the planted tree, so the second case
        // writes both directions.
        for (const auto& [file, include] : planted.includes) {
            writeFile(tree.sources / file, std::string("#include \"") + include + "\"\n");
        }
        EXPECT_TRUE(velmora::test::checkIncludeLayers(tree.sources, tree.order()).empty()) << planted.name;
        const auto knots = findFolderKnots(tree.sources, tree.order());
        // The listed pass finds nothing here, as both ends of each added include lie in the same
        // listed folder; the one knot comes from the pass over own folders.
        ASSERT_EQ(knots.size(), 1u) << planted.name;
        EXPECT_EQ(knots[0].folders, planted.folders) << planted.name;
        EXPECT_EQ(knots[0].message, planted.message) << planted.name;
    }
}

TEST(FolderKnots, TwoSeparateKnotsAreNamedApart) {
    PlantedFolders tree;
    tree.layers = "Core/Cache\nCore/Engine\nCore/Models\nApp/Pages\nApp/Shell\n";
    writeFile(tree.sources / "Core/Cache/Wiring.cpp", "#include \"Engine/EngineRows.hpp\"\n");
    writeFile(tree.sources / "App/Pages/Page.hpp", "#include \"Shell/Shell.hpp\"\n");
    writeFile(tree.sources / "App/Shell/Shell.hpp", "#include \"Pages/Page.hpp\"\n");
    const auto knots = findFolderKnots(tree.sources, tree.order());
    // The planted Engine already includes Cache, so Wiring.cpp closes the first ring, and the two
    // App headers form the second. No include joins App and Core; one that led each way would
    // merge them into a single knot.
    ASSERT_EQ(knots.size(), 2u);
    // App comes first because the rings are sorted by folder name, although the list names it
    // last.
    EXPECT_EQ(knots[0].folders, (std::vector<std::string>{"App/Pages", "App/Shell"}));
    EXPECT_EQ(knots[1].folders, (std::vector<std::string>{"Core/Cache", "Core/Engine"}));
}

TEST(FolderKnots, ASourceListedInAnotherLayerThanItsHeaderIsNamed) {
    PlantedFolders tree;
    tree.layers = "Core/Cache\nCore/Engine\nCore/Cache/CacheRecord.cpp\nCore/Models\n";
    // No knot, because a file listed inside a listed folder still counts with that folder. Only
    // the layer check looks at the file's own entry.
    EXPECT_TRUE(findFolderKnots(tree.sources, tree.order()).empty());
    const auto violations = checkSourcesBesideHeaders(tree.sources, tree.order());
    // Only CacheRecord is split; EngineRows.cpp is the other source with a header beside it, and
    // both lie in Core/Engine.
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Cache/CacheRecord.cpp");
    EXPECT_EQ(violations[0].include, "Core/Cache/CacheRecord.hpp");
    EXPECT_EQ(violations[0].message,
              "Core/Cache/CacheRecord.cpp lies in Core/Cache/CacheRecord.cpp, its header "
              "Core/Cache/CacheRecord.hpp in Core/Cache");
}

TEST(FolderKnots, TheApplicationsMainCountsOnItsOwn) {
    PlantedFolders tree;
    tree.layers = "Core/Cache\nCore/Engine\nCore/Models\nmain.cpp\n";
    writeFile(tree.sources / "main.cpp", "#include \"Models/ModelFinder.hpp\"\n");
    // main.cpp has an edge to Core/Models, but nothing includes main.cpp, so no ring can close
    // through it.
    EXPECT_TRUE(findFolderKnots(tree.sources, tree.order()).empty());
    // There is no main.hpp or main.h beside it, so the source has no header to be compared with.
    EXPECT_TRUE(checkSourcesBesideHeaders(tree.sources, tree.order()).empty());
}
