#include <gtest/gtest.h>

#include <fstream>

#include "IncludeLayers.hpp"
#include "TestSupport.hpp"

using velmora::test::checkIncludeLayers;
using velmora::test::readLayerOrder;
using velmora::test::TempDir;

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A tiny tree: Core/Base below Core/Feature below App.
struct PlantedTree {
    TempDir dir;
    fs::path sources = dir / "Sources";

    PlantedTree() {
        write(dir / "Layers.txt", "# bottom first\nCore/Base\n\nCore/Feature/\nApp\n");
        write(sources / "Core/Base/Value.hpp", "#pragma once\n#include <string>\n");
        write(sources / "Core/Feature/Engine.hpp", "#include \"Base/Value.hpp\"\n");
        write(sources / "Core/Feature/Engine.cpp", "#include \"Feature/Engine.hpp\"\n#include \"Engine.hpp\"\n");
        write(sources / "App/main.cpp", "#include \"Feature/Engine.hpp\"\n#include <vector>\n#include \"gen.h\"\n");
    }

    std::vector<std::string> order() const { return readLayerOrder(dir / "Layers.txt"); }
};

}  // namespace

TEST(IncludeLayers, TheSourcesIncludeOnlyDownwards) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    const auto order = readLayerOrder(sources / "Layers.txt");
    ASSERT_FALSE(order.empty());
    for (const auto& violation : checkIncludeLayers(sources, order)) ADD_FAILURE() << violation.message;
}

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
    write(tree.sources / "Core/Base/Helper.cpp", "#include \"Base/Value.hpp\"\n  #  include \"Feature/Engine.hpp\"\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Base/Helper.cpp");
    EXPECT_EQ(violations[0].include, "Feature/Engine.hpp");
    EXPECT_EQ(violations[0].message,
              "Core/Base/Helper.cpp includes \"Feature/Engine.hpp\": Core/Feature is above Core/Base");
}

TEST(IncludeLayers, AClimbingRelativeIncludeIsCaught) {
    PlantedTree tree;
    write(tree.sources / "Core/Base/Sneaky.hpp", "#include \"../Feature/Engine.hpp\"\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Base/Sneaky.hpp");
}

TEST(IncludeLayers, AFileOutsideEveryLayerIsReported) {
    PlantedTree tree;
    write(tree.sources / "Core/Stray.hpp", "#pragma once\n");
    const auto violations = checkIncludeLayers(tree.sources, tree.order());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "Core/Stray.hpp");
    EXPECT_EQ(violations[0].include, "");
}
