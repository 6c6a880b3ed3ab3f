/*
 * Plants small source trees in temporary folders, runs the include check over them and compares
 * the violations with the expected files and messages. PlantedTree brings its own three-layer
 * list, while PlantedApp and PlantedCore take their order from the real Layers.txt, so a change to
 * that list can fail their tests. One test runs the check over the real sources. The climb tests
 * first show that the planted tree passes, so that the one violation found later must come from
 * the added file.
 */
#include <gtest/gtest.h>

#include "IncludeLayers.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

using velmora::test::checkIncludeLayers;
using velmora::test::readLayerOrder;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace fs = std::filesystem;

namespace {

// A tiny tree: Core/Base below Core/Feature below App.
struct PlantedTree {
    // Must stay declared before `sources`: members are initialised in declaration order, and the
    // initialiser of `sources` uses `dir`.
    TempDir dir;
    fs::path sources = dir / "Sources";

    PlantedTree() {
        // The comment, the blank line and the slash after Core/Feature are there for the reader to
        // strip. What remains ranks Core/Base 0, Core/Feature 1 and App 2.
        writeFile(dir / "Layers.txt", "# bottom first\nCore/Base\n\nCore/Feature/\nApp\n");
        writeFile(sources / "Core/Base/Value.hpp", "#pragma once\n#include <string>\n");
        writeFile(sources / "Core/Feature/Engine.hpp", "#include \"Base/Value.hpp\"\n");
        // Two ways to the same header: `Feature/Engine.hpp` is found through the root Core, after
        // the file's own folder and the root App have failed, and `Engine.hpp` is found beside the
        // file. Both stay within rank 1.
        writeFile(sources / "Core/Feature/Engine.cpp",
                  "#include \"Feature/Engine.hpp\"\n#include \"Engine.hpp\"\n");
        // Only the first include is compared by rank. `<vector>` is not quoted and `gen.h` names
        // no file of the tree, so neither reaches the layer check.
        writeFile(sources / "App/main.cpp",
                  "#include \"Feature/Engine.hpp\"\n#include <vector>\n#include \"gen.h\"\n");
    }

    std::vector<std::string> order() const { return readLayerOrder(dir / "Layers.txt"); }
};

}  // namespace

TEST(IncludeLayers, TheSourcesIncludeOnlyDownwards) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    const auto order = readLayerOrder(sources / "Layers.txt");
    // A list that cannot be opened reads as empty, and then each source file would be reported as
    // lying in no layer. Stopping here gives one clear failure instead.
    ASSERT_FALSE(order.empty());
    // ADD_FAILURE does not end the test, so a single run lists all the violations.
    for (const auto& violation : checkIncludeLayers(sources, order)) ADD_FAILURE() << violation.message;
}

// The slash has to go because LayerRanks adds its own when it matches: an entry kept as
// `Core/Feature/` would look for files starting with `Core/Feature//` and hold none.
TEST(IncludeLayers, ReadsTheOrderWithoutCommentsBlankLinesOrTrailingSlashes) {
    PlantedTree tree;
    EXPECT_EQ(tree.order(), (std::vector<std::string>{"Core/Base", "Core/Feature", "App"}));
}

TEST(IncludeLayers, ADownwardTreePasses) {
    PlantedTree tree;
    EXPECT_TRUE(checkIncludeLayers(tree.sources, tree.order()).empty());
}

TEST(IncludeLayers, AClimbingIncludeIsNamedWithItsFileAndLayers) {
    PlantedTree tree;
    // The first include stays inside Core/Base and passes; the second climbs from rank 0 to rank
    // 1. Its blanks around the `#` check that such a line is still read as an include.
    writeFile(tree.sources / "Core/Base/Helper.cpp",
              "#include \"Base/Value.hpp\"\n  #  include \"Feature/Engine.hpp\"\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    // ASSERT rather than EXPECT, because the lines below index the first violation and must not
    // run on an empty vector.
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Base/Helper.cpp");
    EXPECT_EQ(violations[0].include, "Feature/Engine.hpp");
    EXPECT_EQ(violations[0].message,
              "Core/Base/Helper.cpp includes \"Feature/Engine.hpp\": Core/Feature is above Core/Base");
}

TEST(IncludeLayers, AClimbingRelativeIncludeIsCaught) {
    PlantedTree tree;
    // This include resolves from the including file's own folder, without the help of a root, so
    // it covers the other branch of the lookup.
    writeFile(tree.sources / "Core/Base/Sneaky.hpp", "#include \"../Feature/Engine.hpp\"\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Base/Sneaky.hpp");
}

TEST(IncludeLayers, AFileOutsideEveryLayerIsReported) {
    PlantedTree tree;
    // The list names Core/Base and Core/Feature but not Core itself, so a file directly in Core
    // has no layer.
    writeFile(tree.sources / "Core/Stray.hpp", "#pragma once\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Stray.hpp");
    // The empty include is what tells a file without a layer from a climbing include.
    EXPECT_EQ(violations[0].include, "");
}

// The application's own order, from the real list, over a planted tree: the
// design system below the pages, pages in their declared order, main.cpp on top.
struct PlantedApp {
    TempDir dir;
    fs::path sources = dir / "Sources";
    // Only the order comes from the real source folder; the files checked against it are the
    // planted ones.
    std::vector<std::string> order = readLayerOrder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Layers.txt");

    PlantedApp() {
        // The files form one chain, each including the one written before it: Design, State,
        // Reclaim, Overview, Shell, main.cpp. The tree therefore passes only while the real list
        // holds all of them and ranks none below its predecessor. The includes leave out
        // `Velmora/` because that folder is the tree's only root.
        writeFile(sources / "Velmora/Design/Components/Card.hpp", "#pragma once\n");
        writeFile(sources / "Velmora/State/VelmoraAppState.hpp", "#include \"Design/Components/Card.hpp\"\n");
        writeFile(sources / "Velmora/Features/Reclaim/ReclaimSheet.hpp",
                  "#include \"State/VelmoraAppState.hpp\"\n");
        writeFile(sources / "Velmora/Features/Overview/OverviewModel.hpp",
                  "#include \"Features/Reclaim/ReclaimSheet.hpp\"\n");
        writeFile(sources / "Velmora/Shell/MainWindowShell.hpp",
                  "#include \"Features/Overview/OverviewModel.hpp\"\n");
        writeFile(sources / "Velmora/main.cpp", "#include \"Shell/MainWindowShell.hpp\"\n");
    }
};

TEST(IncludeLayers, TheApplicationsLayersHoldAndEachClimbIsCaught) {
    PlantedApp app;
    EXPECT_TRUE(checkIncludeLayers(app.sources, app.order).empty());

    // Each row gives a file to plant, the single include to write into it and the exact message
    // expected. The message names the listed layer and not the file's own folder:
    // Velmora/State/Boot/IndexBoot.cpp is reported under Velmora/State.
    const struct {
        const char* file;
        const char* include;
        const char* message;
    } climbs[] = {
        {"Velmora/Design/Components/Pill.hpp", "Features/Overview/OverviewModel.hpp",
         "Velmora/Design/Components/Pill.hpp includes \"Features/Overview/OverviewModel.hpp\": "
         "Velmora/Features/Overview is above Velmora/Design"},
        {"Velmora/Features/Reclaim/ReclaimSession.hpp", "Features/Overview/OverviewModel.hpp",
         "Velmora/Features/Reclaim/ReclaimSession.hpp includes \"Features/Overview/OverviewModel.hpp\": "
         "Velmora/Features/Overview is above Velmora/Features/Reclaim"},
        {"Velmora/State/Boot/IndexBoot.cpp", "Shell/MainWindowShell.hpp",
         "Velmora/State/Boot/IndexBoot.cpp includes \"Shell/MainWindowShell.hpp\": "
         "Velmora/Shell is above Velmora/State"},
    };
    for (const auto& climb : climbs) {
        // A fresh tree for each row keeps the climbs of earlier rows out of the count.
        PlantedApp planted;
        writeFile(planted.sources / climb.file, std::string("#include \"") + climb.include + "\"\n");
        const auto violations = checkIncludeLayers(planted.sources, planted.order);
        // The streamed name tells which row failed. A failed ASSERT returns from the whole test,
        // so the rows after it are not run.
        ASSERT_EQ(violations.size(), 1u) << climb.file;
        EXPECT_EQ(violations[0].message, climb.message);
    }
}

TEST(IncludeLayers, AnApplicationFolderOutsideTheListIsReported) {
    PlantedApp app;
    // Both files count as stray only as long as the real list has no entry for Velmora or
    // Velmora/Features as a whole; such an entry would hold them.
    writeFile(app.sources / "Velmora/Features/Unlisted/UnlistedView.hpp", "#pragma once\n");
    writeFile(app.sources / "Velmora/Loose.hpp", "#pragma once\n");
    const auto violations = checkIncludeLayers(app.sources, app.order);
    ASSERT_EQ(violations.size(), 2u);
    // The indexes rely on the sorted file set: `Velmora/Features/...` comes before
    // `Velmora/Loose.hpp`.
    EXPECT_EQ(violations[0].file, "Velmora/Features/Unlisted/UnlistedView.hpp");
    EXPECT_EQ(violations[1].file, "Velmora/Loose.hpp");
}

// The core's own order, from the real list, over a planted tree: applications
// below classification, the developer caches (with the duplicate-weights
// finder) below Docker and the model library, the standard detector list above
// Docker in the workflow, the answers' model client below the explanations that
// call it, and the unused-item model below the worktree checks.
struct PlantedCore {
    TempDir dir;
    fs::path sources = dir / "Sources";
    // A folder planted below must be listed there, or its files are reported as lying in no layer
    // and the passing half of the test fails.
    std::vector<std::string> order = readLayerOrder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Layers.txt");

    PlantedCore() {
        writeFile(sources / "VelmoraCore/Apps/AppBundleResolver.hpp", "#pragma once\n");
        writeFile(sources / "VelmoraCore/Classification/ScanRecordAnnotator.hpp",
                  "#include \"Apps/AppBundleResolver.hpp\"\n");
        writeFile(sources / "VelmoraCore/DevCaches/DevCacheDetector.hpp", "#pragma once\n");
        // An include within the same folder, which passes at equal rank; the engine file below
        // does the same twice.
        writeFile(sources / "VelmoraCore/DevCaches/ModelDuplicateFinder.hpp",
                  "#include \"DevCaches/DevCacheDetector.hpp\"\n");
        writeFile(
            sources / "VelmoraCore/DevCaches/DevCacheEngine.cpp",
            "#include \"DevCaches/DevCacheDetector.hpp\"\n#include \"DevCaches/ModelDuplicateFinder.hpp\"\n");
        writeFile(sources / "VelmoraCore/CleanCommandErrors/CleanCommandExecutorError.hpp", "#pragma once\n");
        writeFile(sources / "VelmoraCore/Docker/DockerDetector.hpp",
                  "#include \"DevCaches/DevCacheDetector.hpp\"\n");
        // Needs CleanCommandErrors to rank no higher than Docker. The matching climb in the test
        // plants the opposite direction.
        writeFile(sources / "VelmoraCore/Docker/DockerHostGuard.cpp",
                  "#include \"CleanCommandErrors/CleanCommandExecutorError.hpp\"\n");
        writeFile(sources / "VelmoraCore/ModelLibrary/ModelLibrary.hpp",
                  "#include \"DevCaches/ModelDuplicateFinder.hpp\"\n");
        writeFile(sources / "VelmoraCore/Workflow/DevCacheDetectors.cpp",
                  "#include \"Docker/DockerDetector.hpp\"\n");
        writeFile(sources / "VelmoraCore/Messages/AnthropicAsk.hpp", "#pragma once\n");
        writeFile(sources / "VelmoraCore/UnusedValues/UnusedItem.hpp", "#pragma once\n");
        writeFile(sources / "VelmoraCore/Worktrees/WorktreeRowModel.hpp",
                  "#include \"UnusedValues/UnusedItem.hpp\"\n");
        writeFile(sources / "VelmoraCore/Explain/ExplainItemPrompt.hpp",
                  "#include \"Messages/AnthropicAsk.hpp\"\n");
        // Depends on two layers at once, so AskAnswers may rank below neither Messages nor
        // Explain.
        writeFile(sources / "VelmoraCore/AskAnswers/AnthropicAskRunner.hpp",
                  "#include \"Messages/AnthropicAsk.hpp\"\n#include \"Explain/ExplainItemPrompt.hpp\"\n");
    }
};

TEST(IncludeLayers, TheCoresLayersHoldAndEachClimbIsCaught) {
    PlantedCore core;
    EXPECT_TRUE(checkIncludeLayers(core.sources, core.order).empty());

    // The rows turn round dependencies that the planted tree has, or add a new one, as the Query
    // row does. The row under DevCaches/Detectors expects the layer VelmoraCore/DevCaches, so it
    // also checks that a nested folder without an entry of its own belongs to the nearest listed
    // folder around it.
    const struct {
        const char* file;
        const char* include;
        const char* message;
    } climbs[] = {
        {"VelmoraCore/Apps/AppRollupEngine.hpp", "Classification/ScanRecordAnnotator.hpp",
         "VelmoraCore/Apps/AppRollupEngine.hpp includes \"Classification/ScanRecordAnnotator.hpp\": "
         "VelmoraCore/Classification is above VelmoraCore/Apps"},
        {"VelmoraCore/DevCaches/DevCacheScope.cpp", "Docker/DockerDetector.hpp",
         "VelmoraCore/DevCaches/DevCacheScope.cpp includes \"Docker/DockerDetector.hpp\": "
         "VelmoraCore/Docker is above VelmoraCore/DevCaches"},
        {"VelmoraCore/DevCaches/DevCacheEngine.cpp", "ModelLibrary/ModelLibrary.hpp",
         "VelmoraCore/DevCaches/DevCacheEngine.cpp includes \"ModelLibrary/ModelLibrary.hpp\": "
         "VelmoraCore/ModelLibrary is above VelmoraCore/DevCaches"},
        {"VelmoraCore/DevCaches/Detectors/DevCacheDetectors.cpp", "Docker/DockerDetector.hpp",
         "VelmoraCore/DevCaches/Detectors/DevCacheDetectors.cpp includes \"Docker/DockerDetector.hpp\": "
         "VelmoraCore/Docker is above VelmoraCore/DevCaches"},
        {"VelmoraCore/CleanCommandErrors/CleanCommandExecutorError.cpp", "Docker/DockerDetector.hpp",
         "VelmoraCore/CleanCommandErrors/CleanCommandExecutorError.cpp includes "
         "\"Docker/DockerDetector.hpp\": "
         "VelmoraCore/Docker is above VelmoraCore/CleanCommandErrors"},
        {"VelmoraCore/Messages/AskPrompt.cpp", "AskAnswers/AnthropicAskRunner.hpp",
         "VelmoraCore/Messages/AskPrompt.cpp includes \"AskAnswers/AnthropicAskRunner.hpp\": "
         "VelmoraCore/AskAnswers is above VelmoraCore/Messages"},
        {"VelmoraCore/Query/IndexQuery.cpp", "Messages/AnthropicAsk.hpp",
         "VelmoraCore/Query/IndexQuery.cpp includes \"Messages/AnthropicAsk.hpp\": "
         "VelmoraCore/Messages is above VelmoraCore/Query"},
        {"VelmoraCore/UnusedValues/UnusedSignal.hpp", "Worktrees/WorktreeRowModel.hpp",
         "VelmoraCore/UnusedValues/UnusedSignal.hpp includes \"Worktrees/WorktreeRowModel.hpp\": "
         "VelmoraCore/Worktrees is above VelmoraCore/UnusedValues"},
    };
    for (const auto& climb : climbs) {
        PlantedCore planted;
        // The DevCacheEngine.cpp row writes to a path the constructor has already filled. The
        // includes planted there stay within DevCaches, so the count is one for that row as well.
        writeFile(planted.sources / climb.file, std::string("#include \"") + climb.include + "\"\n");
        const auto violations = checkIncludeLayers(planted.sources, planted.order);
        ASSERT_EQ(violations.size(), 1u) << climb.file;
        // Comparing the whole message checks the file, the include and both layer names in one
        // step.
        EXPECT_EQ(violations[0].message, climb.message);
    }
}
