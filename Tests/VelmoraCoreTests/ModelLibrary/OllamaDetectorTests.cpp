/*
 * Runs OllamaDetector over a made-up store and checks its rows: one for each removable model and,
 * while Ollama is closed, one for the blobs that no manifest mentions. The fixture's manifest()
 * and blob() write the two halves of the store, tied together by a digest made of one repeated
 * character. Cases write their files first and then build a detector from env(). Disk sizes are
 * compared through measured(), because the blocks allocated for a small file differ between file
 * systems.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "Model/ByteUnits.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

std::string digest(char c) { return "sha256:" + std::string(64, c); }
// The same 64 characters as in digest(), but with the dash used in blob file names instead of the
// colon used in manifests.
std::string blobFile(char c) { return "sha256-" + std::string(64, c); }

struct Layer {
    char id;
    int64_t size;
    // Chooses the media type that marks a layer as model weights, which decides whether its blob
    // can appear in weightFiles.
    bool weight = false;
};

// An Ollama store under a fixture home with a fake `ollama` in home/bin.
class OllamaStore : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = fs::canonical(dir.path()).string();
    std::string models = home + "/.ollama/models";
    std::string bin = home + "/bin";

    void SetUp() override { makeExecutable(bin + "/ollama"); }

    // Without the tool the locator gets no folder to search, so the fake program in bin exists but
    // is not found.
    DetectorEnvironment env(std::map<std::string, std::string> vars = {}, bool withTool = true) {
        return fixtureEnvironment(home, std::move(vars), withTool ? std::vector<std::string>{bin} : std::vector<std::string>{});
    }

    // The relative path is host/namespace/model/tag. Layer sizes are the declared ones and need
    // not agree with the blobs on disk. The returned path is also the path of the model's row.
    std::string manifest(const std::string& relative, const std::vector<Layer>& layers, std::optional<Layer> config = {}) {
        nlohmann::json json = {{"schemaVersion", 2}, {"layers", nlohmann::json::array()}};
        for (const auto& layer : layers) {
            json["layers"].push_back({{"digest", digest(layer.id)},
                                      {"size", layer.size},
                                      {"mediaType", layer.weight ? "application/vnd.ollama.image.model"
                                                                 : "application/vnd.ollama.image.params"}});
        }
        if (config) json["config"] = {{"digest", digest(config->id)}, {"size", config->size}};
        const std::string path = models + "/manifests/" + relative;
        writeFile(path, json.dump());
        return path;
    }

    std::string blob(char id, const std::string& contents) {
        const std::string path = models + "/blobs/" + blobFile(id);
        writeFile(path, contents);
        return path;
    }
};

TEST_F(OllamaStore, SharedLayersCountTowardNoModelAndEveryNoteNamesThemAsStaying) {
    const auto a = manifest("registry.ollama.ai/library/demo/latest", {{'w', 4'000'000'000, true}, {'a', 10}});
    const auto b = manifest("registry.ollama.ai/user/model/7b", {{'w', 4'000'000'000, true}, {'b', 10}});
    const auto w = models + "/blobs/" + blobFile('w');
    // Sparse, so a weight of 4,000,000,000 bytes takes no space on disk.
    sparseFile(w, 4'000'000'000);
    const auto ca = blob('a', std::string(5000, 'a'));
    const auto cb = blob('b', std::string(9000, 'b'));

    const auto rows = OllamaDetector(env()).detect();
    ASSERT_EQ(rows.size(), 2u);
    const std::string staying = " " + ByteUnits::format(4'000'000'000, " ") + " is shared with other models and stays.";
    EXPECT_EQ(rows[0].path, a);
    EXPECT_EQ(rows[0].label, "demo:latest");
    // Both manifests use layer w, so removing this model would free layer a alone. Its measured
    // size counts, not the 10 bytes declared in the manifest.
    EXPECT_EQ(rows[0].sizeBytes, measured(ca));
    EXPECT_EQ(rows[0].note, "Removed with ollama rm demo:latest." + staying);
    // The "--" ends the options, so what follows is taken as a name even if it begins with a dash.
    EXPECT_EQ(rows[0].cleanCommand, CleanCommand::shellCommand(bin + "/ollama", {"rm", "--", "demo:latest"}));
    EXPECT_EQ(rows[0].safety, ReclaimSafety::confirm);
    EXPECT_EQ(rows[0].detectorName, "Ollama");
    // The shared weight is left out of the size but is still listed here.
    EXPECT_EQ(rows[0].weightFiles, std::vector<std::string>{w});
    EXPECT_EQ(rows[1].path, b);
    EXPECT_EQ(rows[1].label, "user/model:7b");
    EXPECT_EQ(rows[1].sizeBytes, measured(cb));
    EXPECT_EQ(rows[1].note, "Removed with ollama rm user/model:7b." + staying);
}

TEST_F(OllamaStore, ModelNamesFollowTheRegistryRules) {
    // The default host and the library namespace are dropped from the name. Another namespace is
    // kept, and another host keeps all parts.
    EXPECT_EQ(OllamaDetector::modelName("registry.ollama.ai", "library", "demo", "latest"), "demo:latest");
    EXPECT_EQ(OllamaDetector::modelName("registry.ollama.ai", "user", "model", "7b"), "user/model:7b");
    EXPECT_EQ(OllamaDetector::modelName("myregistry", "org", "repo", "q4"), "myregistry/org/repo:q4");

    const auto at = OllamaDetector::model("/m/manifests/registry.ollama.ai/library/x/latest");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->name, "x:latest");
    EXPECT_EQ(at->modelsRoot, "/m");
    // Refused in turn: a tag of "..", a path with no folder above manifests, and a path where
    // another folder takes the place of manifests.
    EXPECT_FALSE(OllamaDetector::model("/m/manifests/registry.ollama.ai/library/x/.."));
    EXPECT_FALSE(OllamaDetector::model("/manifests/r/n/m/t"));
    EXPECT_FALSE(OllamaDetector::model("/m/other/registry.ollama.ai/library/x/latest"));

    // Refused are an empty name, a leading dash, a control character, a zero width space and bytes
    // that are not UTF-8, while an accented letter passes. The literals are split in two because a
    // "b" straight after the escape would be read as another hex digit.
    for (const auto& [name, removable] : std::vector<std::pair<std::string, bool>>{
             {"demo:latest", true}, {"", false}, {"-rf", false}, {"a\x01" "b", false}, {"a\xE2\x80\x8B" "b", false},
             {"caf\xC3\xA9:1", true}, {"bad\xFF", false}}) {
        EXPECT_EQ(OllamaDetector::isRemovableName(name), removable) << name;
    }
}

TEST_F(OllamaStore, AManifestThatIsNotJSONYieldsNoRowAndNoOrphanRow) {
    manifest("registry.ollama.ai/library/good/latest", {{'g', 10}});
    blob('g', "g");
    writeFile(models + "/manifests/registry.ollama.ai/library/broken/latest", "not json {");
    // It would be offered as unreferenced, but the broken manifest might use it, so no such row
    // appears while one manifest is unreadable.
    blob('s', std::string(3000, 's'));  // a stray blob
    const auto rows = OllamaDetector(env()).detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "good:latest");

    // A manifest without any "sha256:" digest counts as unreadable too.
    writeFile(models + "/manifests/registry.ollama.ai/library/broken/latest",
              R"({"layers":[{"digest":"md5:abc","size":1}]})");
    EXPECT_EQ(OllamaDetector(env()).detect().size(), 1u);
}

TEST_F(OllamaStore, UnreferencedBlobsAreOfferedOnlyWhileOllamaIsClosed) {
    manifest("registry.ollama.ai/library/demo/latest", {{'a', 10}});
    // Two levels deep: its layers are used, yet it is no model.
    manifest("registry.ollama.ai/stray", {{'d', 10}});
    blob('a', "a");
    blob('d', "d");
    const auto partial = blob('p', std::string(7000, 'p'));
    // Not named like a blob, so it must not be counted; the note below speaks of one blob.
    writeFile(models + "/blobs/.DS_Store", "x");

    auto quiet = env();
    const auto rows = OllamaDetector(quiet).detect();
    ASSERT_EQ(rows.size(), 2u);
    const auto& orphans = rows[1];
    // The path is the whole blobs folder, which also holds blobs in use. The members list says
    // which files are meant, and the size covers those alone.
    EXPECT_EQ(orphans.path, models + "/blobs");
    EXPECT_EQ(orphans.label, "Unreferenced blobs");
    EXPECT_EQ(orphans.note, "1 blob no installed model uses (leftovers from removed models or stopped downloads).");
    EXPECT_EQ(orphans.cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(orphans.safety, ReclaimSafety::confirm);
    ASSERT_EQ(orphans.members.size(), 1u);
    EXPECT_EQ(orphans.members[0].path, partial);
    EXPECT_EQ(orphans.sizeBytes, measured(partial));

    auto running = env();
    // While Ollama runs, a blob without a manifest may belong to a download still under way, so
    // the row is held back.
    running.isRunning = [](const ProcessMatcher& m) { return m == ProcessMatcher::ollama(); };
    EXPECT_EQ(labels(OllamaDetector(running).detect()), std::vector<std::string>{"demo:latest"});
}

TEST_F(OllamaStore, WithoutManifestsEveryBlobIsUnreferenced) {
    // No manifests folder exists here, which differs from an unreadable manifest: nothing is in
    // doubt, so both blobs are offered.
    blob('a', "a");
    blob('b', "bb");
    const auto rows = OllamaDetector(env()).detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].members.size(), 2u);
    EXPECT_EQ(rows[0].note, "2 blobs no installed model uses (leftovers from removed models or stopped downloads).");
}

// Without the program the models are still listed, with the program named
// by its plain name and a note that they cannot be removed.
TEST_F(OllamaStore, WithoutOllamaTheModelsAreListedButNotRemovable) {
    manifest("registry.ollama.ai/library/demo/latest", {{'a', 10}});
    blob('a', "a");
    blob('z', "z");
    const auto rows = OllamaDetector(env({}, false)).detect();
    // The blobs row still appears, as it is cleaned by removing files and not by calling ollama.
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"demo:latest", "Unreferenced blobs"}));
    EXPECT_EQ(rows[0].cleanCommand, CleanCommand::shellCommand("ollama", {"rm", "--", "demo:latest"}));
    EXPECT_EQ(rows[0].note, "ollama is not installed, so Velmora cannot remove this model.");
    EXPECT_FALSE(OllamaDetector(env({}, false)).resolveExecutable());
}

TEST_F(OllamaStore, UnsafeNamesGetNoRowButTheirLayersStayUsed) {
    // The name would be "-rf:latest", which isRemovableName() refuses. The empty result shows two
    // things: the model has no row, and blob a is not offered as unreferenced.
    manifest("registry.ollama.ai/library/-rf/latest", {{'a', 10}});
    blob('a', "a");
    EXPECT_TRUE(OllamaDetector(env()).detect().empty());
}

TEST_F(OllamaStore, SizesFallBackToTheDeclaredSizeAndConfigCountsAsALayer) {
    manifest("registry.ollama.ai/library/demo/latest", {{'e', 1234}}, Layer{'c', 99});
    blob('e', "");  // present, 0 bytes on disk
    const auto config = blob('c', std::string(100, 'c'));
    const auto rows = OllamaDetector(env()).detect();
    ASSERT_EQ(rows.size(), 1u);
    // Blob e measures 0 bytes, so its declared 1234 is used. The config blob has content, so its
    // measured size replaces the declared 99.
    EXPECT_EQ(rows[0].sizeBytes, 1234 + measured(config));
    EXPECT_EQ(rows[0].note, "Removed with ollama rm demo:latest.");
    EXPECT_TRUE(rows[0].weightFiles.empty());
}

TEST_F(OllamaStore, TheModelsFolderFollowsOLLAMA_MODELS) {
    const std::string moved = home + "/m";
    writeFile(moved + "/manifests/registry.ollama.ai/library/x/1", R"({"layers":[{"digest":")" + digest('x') + R"(","size":5}]})");
    writeFile(moved + "/blobs/" + blobFile('x'), "x");
    // A leading tilde stands for the home folder. The relative value "m" further down is ignored
    // and the default folder is used, although home/m exists.
    EXPECT_EQ(OllamaDetector(env({{"OLLAMA_MODELS", "~/m"}})).modelsFolder(), moved);
    EXPECT_EQ(labels(OllamaDetector(env({{"OLLAMA_MODELS", "~/m"}})).detect()), std::vector<std::string>{"x:1"});
    EXPECT_EQ(OllamaDetector(env({{"OLLAMA_MODELS", "m"}})).modelsFolder(), models);
}

TEST_F(OllamaStore, AMissingOrLinkedModelsFolderGivesNothing) {
    // SetUp makes the bin folder and nothing else, so there is no models folder yet.
    EXPECT_TRUE(OllamaDetector(env()).detect().empty());
    TempDir elsewhere;
    // If the link were followed, this blob would give a row for unreferenced blobs, so the empty
    // result shows that a linked models folder is not entered.
    writeFile(elsewhere / "blobs" / blobFile('a'), "a");
    fs::create_directories(home + "/.ollama");
    fs::create_directory_symlink(elsewhere.path(), models);
    EXPECT_TRUE(OllamaDetector(env()).detect().empty());
}

}  // namespace
}  // namespace velmora
