/*
 * Runs LMStudioDetector against a throwaway home folder and checks which folder it takes as LM
 * Studio's home, where it looks for models, and which rows detect() returns. A case writes files
 * below that home, then builds a new detector from env(), so changes on disk between two calls are
 * seen. Row order is part of what is checked: model rows come first, app caches after them.
 */
#include <gtest/gtest.h>

#include "DevCaches/Detectors/LMStudioDetector.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

class LMStudio : public ::testing::Test {
protected:
    TempDir dir;
    // Canonical, because a temporary folder can sit behind a link and the expected paths are
    // compared as plain strings. It is initialised from dir, so dir must stay declared above it.
    std::string home = fs::canonical(dir.path()).string();

    // The app caches' cases name the macOS places.
    const PlatformPathRules* rules = &PlatformPathRules::macOS();

    DetectorEnvironment env() {
        auto made = fixtureEnvironment(home);
        made.pathRules = rules;
        return made;
    }
};

// The candidates appear from weakest to strongest and none is removed again, so each expectation
// also shows that the newcomer wins: .cache/lm-studio, then .lmstudio, then the folder named by
// the pointer file.
TEST_F(LMStudio, TheHomeComesFromThePointerOrTheFallbacks) {
    EXPECT_FALSE(LMStudioDetector(env()).lmHome());
    fs::create_directories(home + "/.cache/lm-studio");
    EXPECT_EQ(LMStudioDetector(env()).lmHome(), home + "/.cache/lm-studio");
    fs::create_directories(home + "/.lmstudio");
    EXPECT_EQ(LMStudioDetector(env()).lmHome(), home + "/.lmstudio");

    fs::create_directories(home + "/elsewhere");
    // The trailing newline must not become part of the path.
    writeFile(home + "/.lmstudio-home-pointer", home + "/elsewhere\n");
    EXPECT_EQ(LMStudioDetector(env()).lmHome(), home + "/elsewhere");
    EXPECT_EQ(LMStudioDetector(env()).modelsRoot(), home + "/elsewhere/models");

    fs::create_directory_symlink(home + "/elsewhere", home + "/link");
    // A tilde path, a relative path, a link to a folder and a missing folder are all turned down,
    // and the home falls back to .lmstudio instead of becoming empty.
    for (const auto& pointer : std::vector<std::string>{"~/elsewhere", "elsewhere", home + "/link", home + "/missing"}) {
        writeFile(home + "/.lmstudio-home-pointer", pointer);
        EXPECT_EQ(LMStudioDetector(env()).lmHome(), home + "/.lmstudio") << pointer;
    }
}

TEST_F(LMStudio, TheSettingsMayMoveTheModelsFolder) {
    fs::create_directories(home + "/.lmstudio");
    // This folder exists, so the relative "big/models" below is refused for being relative and not
    // for being absent.
    fs::create_directories(home + "/big/models");
    for (const auto& [settings, expected] : std::vector<std::pair<std::string, std::string>>{
             {R"({"downloadsFolder":")" + home + R"(/big/models"})", home + "/big/models"},
             {R"({"downloadsFolder":")" + home + R"(/missing"})", home + "/.lmstudio/models"},
             {R"({"downloadsFolder":5})", home + "/.lmstudio/models"},
             {R"({"downloadsFolder":"big/models"})", home + "/.lmstudio/models"},
             {"not json", home + "/.lmstudio/models"}}) {
        writeFile(home + "/.lmstudio/settings.json", settings);
        EXPECT_EQ(LMStudioDetector(env()).modelsRoot(), expected) << settings;
    }
}

TEST_F(LMStudio, ModelsAreListedPerPublisherWithTheirWeights) {
    const std::string models = home + "/.lmstudio/models";
    const std::string m1 = models + "/p/m1";
    sparseFile(m1 + "/model.safetensors", 60'000'000);
    writeFile(m1 + "/tokenizer.bin", std::string(10'000, 't'));
    fs::create_directories(home + "/outside");
    sparseFile(home + "/outside/linked.gguf", 70'000'000);
    // A link gives no weight file, even with a target of 70,000,000 bytes; the row for m1 names
    // model.safetensors alone.
    fs::create_symlink(home + "/outside/linked.gguf", m1 + "/linked.gguf");
    writeFile(models + "/p/m2/x.gguf", std::string(5000, 'x'));
    writeFile(models + "/p/.x/y.gguf", "y");
    fs::create_directories(models + "/p/empty");
    const auto loose = models + "/x.GGUF";
    // The two loose files stand on either side of the weight limit: 50,000,000 bytes makes a
    // weight file, 49,999,999 does not, though both get a row. The upper-case extension is
    // accepted too.
    sparseFile(loose, 50'000'000);
    const auto small = models + "/small.gguf";
    sparseFile(small, 49'999'999);
    writeFile(models + "/notes.txt", "t");
    fs::create_directory_symlink(home + "/outside", models + "/linkedpublisher");

    auto environment = env();
    // The stub shows where sizes come from: folder rows report its 777, loose files their own
    // length. The empty folder gets 0 and has no row.
    environment.directorySize = [](const std::string& path) -> int64_t { return path.ends_with("/empty") ? 0 : 777; };
    const auto rows = LMStudioDetector(environment).detect();
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"p/m1", "p/m2", "small.gguf", "x.GGUF"}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].path, m1);
    EXPECT_EQ(rows[0].sizeBytes, 777);
    EXPECT_EQ(rows[0].weightFiles, std::vector<std::string>{m1 + "/model.safetensors"});
    EXPECT_EQ(rows[0].safety, ReclaimSafety::confirm);
    EXPECT_EQ(rows[0].cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(rows[0].detectorName, "LMStudio");
    EXPECT_FALSE(rows[0].note);
    EXPECT_TRUE(rows[1].weightFiles.empty());
    EXPECT_EQ(rows[2].sizeBytes, 49'999'999);
    EXPECT_TRUE(rows[2].weightFiles.empty());
    EXPECT_EQ(rows[3].path, loose);
    EXPECT_EQ(rows[3].weightFiles, std::vector<std::string>{loose});
}

TEST_F(LMStudio, AppCachesAreRealFoldersWithContent) {
    writeFile(home + "/Library/Caches/LM Studio/c", std::string(3000, 'c'));
    fs::create_directories(home + "/other");
    writeFile(home + "/other/c", std::string(3000, 'c'));
    // The link leads to a folder with content, so the missing second row is due to the link and
    // not to an empty cache.
    fs::create_directory_symlink(home + "/other", home + "/Library/Caches/ai.elementlabs.lmstudio");
    const auto rows = LMStudioDetector(env()).detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, home + "/Library/Caches/LM Studio");
    EXPECT_EQ(rows[0].label, "App cache");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::auto_);
    EXPECT_GT(rows[0].sizeBytes, 0);
}

// LM Studio documents no app cache folder on Linux: its macOS ones are not
// looked into there, its models still are.
TEST_F(LMStudio, OnLinuxOnlyTheModelsAreFound) {
    // Must be set before env() is called, since env() hands the pointer on to the environment it
    // builds.
    rules = &PlatformPathRules::system();
    writeFile(home + "/Library/Caches/LM Studio/c", std::string(3000, 'c'));
    writeFile(home + "/.cache/LM Studio/c", std::string(3000, 'c'));
    writeFile(home + "/.lmstudio/models/p/m/x.gguf", "x");
    EXPECT_EQ(labels(LMStudioDetector(env()).detect()), std::vector<std::string>{"p/m"});
}

// Pointed at "/", the home folder or a folder above it, the models folder
// would turn every folder two levels below it into a Trash row.
TEST_F(LMStudio, AModelsFolderAtOrAboveTheHomeFolderIsSkipped) {
    writeFile(home + "/Documents/taxes/2024.pdf", "p");
    writeFile(home + "/.lmstudio/models/p/m/x.gguf", "x");
    writeFile(home + "/Library/Caches/LM Studio/c", "c");
    // The result lacks p/m as well: a folder that is too broad does not fall back to
    // .lmstudio/models, unlike a missing one. The app cache row does not depend on the setting and
    // stays.
    for (const std::string& broad : {std::string("/"), home, fs::path(home).parent_path().string()}) {
        writeFile(home + "/.lmstudio/settings.json", R"({"downloadsFolder":")" + broad + R"("})");
        EXPECT_EQ(labels(LMStudioDetector(env()).detect()), std::vector<std::string>{"App cache"}) << broad;
    }
    // A folder inside the home folder is LM Studio's to use.
    fs::create_directories(home + "/Models");
    writeFile(home + "/Models/p/m/x.gguf", "x");
    writeFile(home + "/.lmstudio/settings.json", R"({"downloadsFolder":")" + home + R"(/Models"})");
    EXPECT_EQ(labels(LMStudioDetector(env()).detect()), (std::vector<std::string>{"p/m", "App cache"}));
}

}  // namespace
}  // namespace velmora
