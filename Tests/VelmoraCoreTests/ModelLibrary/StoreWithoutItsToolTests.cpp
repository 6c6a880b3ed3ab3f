// A home whose Ollama store (a manifest naming one weight blob) holds the same
// weights as a Hugging Face repository, with no `ollama` program on the
// tools' path: the model is still listed and found as a duplicate, its blob
// is refused in Large Files as the Hugging Face blob is, and removing the
// model is refused with a sentence until the program can be found.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "Action/ReclaimPlanBuilder.hpp"
#include "DevCaches/Detectors/HuggingFaceDetector.hpp"
#include "DevCaches/Detectors/OllamaDetector.hpp"
#include "DevCaches/DevCacheEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Explain/SingleItemPlanner.hpp"
#include "LargeFiles/LargeFilesPlanner.hpp"
#include "DevCaches/ModelDuplicateFinder.hpp"
#include "ModelLibrary/ModelLibrary.hpp"
#include "ModelStoreFixtures.hpp"
#include "Protection/ProtectionStore.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Above the Hugging Face weight threshold of 50,000,000 bytes on disk.
constexpr int64_t kWeightBytes = 50'331'648;
const std::string kHex(64, 'e');

class StoreWithoutItsTool : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = fs::canonical(dir.path()).string();
    std::string models = home + "/.ollama/models";
    std::string manifest = models + "/manifests/registry.ollama.ai/library/tiny/latest";
    std::string blob = models + "/blobs/sha256-" + kHex;
    std::string repo = home + "/.cache/huggingface/hub/models--org--tiny";
    std::string hfBlob = repo + "/blobs/" + std::string(64, 'f');
    std::string lmFile = home + "/.lmstudio/models/pub/tiny/tiny.gguf";
    // The Ollama blob reached through a link to the store's folder.
    std::string linkedBlob = home + "/models-link/blobs/sha256-" + kHex;
    // The stores' places follow these variables: none of them from the machine.
    ScopedEnv ollamaModels{"OLLAMA_MODELS", std::nullopt};
    ScopedEnv hfHome{"HF_HOME", std::nullopt};
    ScopedEnv hfHub{"HF_HUB_CACHE", std::nullopt};
    ScopedEnv hubCache{"HUGGINGFACE_HUB_CACHE", std::nullopt};
    ScopedEnv xdgCache{"XDG_CACHE_HOME", std::nullopt};
    IndexStore store{dir / "index.sqlite"};

    void SetUp() override {
        const std::string weights(static_cast<std::size_t>(kWeightBytes), 'w');
        nlohmann::json json = {{"schemaVersion", 2},
                               {"config", {{"digest", "sha256:" + std::string(64, 'c')}, {"size", 5}}},
                               {"layers",
                                {{{"digest", "sha256:" + kHex},
                                  {"size", kWeightBytes},
                                  {"mediaType", OllamaDetector::weightMediaType}}}}};
        writeFile(manifest, json.dump());
        writeFile(blob, weights);
        writeFile(models + "/blobs/sha256-" + std::string(64, 'c'), "{...}");
        writeFile(repo + "/refs/main", "rev1");
        writeFile(hfBlob, weights);
        fs::create_directories(repo + "/snapshots/rev1");
        fs::create_symlink("../../blobs/" + std::string(64, 'f'), repo + "/snapshots/rev1/tiny.gguf");
        writeFile(lmFile, "gguf");
        fs::create_symlink(models, home + "/models-link");
        ProtectionStore(store).save(ProtectionList::empty());
    }

    // The tools' path of the fixture: `bin` only when asked for, so the
    // machine's own `ollama` never takes part.
    DetectorEnvironment env(bool withOllama = false) const {
        return fixtureEnvironment(
            home, {}, withOllama ? std::vector<std::string>{home + "/bin"} : std::vector<std::string>{});
    }
    ToolLocator locator(bool withOllama = false) const {
        return fixtureLocator(
            home, withOllama ? std::vector<std::string>{home + "/bin"} : std::vector<std::string>{});
    }

    // The rows a scan stores: both detectors, the duplicate marks, one row each.
    std::vector<DevCacheRecord> scanRows(bool withOllama = false) const {
        auto found = OllamaDetector(env(withOllama)).detect();
        const auto hf = HuggingFaceDetector(env(withOllama)).detect();
        found.insert(found.end(), hf.begin(), hf.end());
        std::vector<DevCacheRecord> rows;
        for (const auto& location : ModelDuplicateFinder::annotate(found)) {
            if (auto row = DevCacheEngine::record(location, "scan-1")) rows.push_back(std::move(*row));
        }
        return rows;
    }
};

TEST_F(StoreWithoutItsTool, TheModelIsListedAndFoundAsADuplicate) {
    const auto rows = scanRows();
    const auto library = ModelLibrary::build(rows, {});
    std::vector<std::pair<ModelTool, std::string>> entries;
    for (const auto& entry : library.entries) entries.emplace_back(entry.tool, entry.name);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::pair<ModelTool, std::string>>{
                           {ModelTool::ollama, "tiny:latest"}, {ModelTool::huggingFace, "org/tiny"}}));
    ASSERT_EQ(library.duplicateGroups.size(), 1u);
    auto tools = library.duplicateGroups[0].tools();
    std::sort(tools.begin(), tools.end());
    EXPECT_EQ(tools, (std::vector<ModelTool>{ModelTool::ollama, ModelTool::huggingFace}));
    EXPECT_EQ(library.duplicateGroups[0].extraBytes, kWeightBytes);

    const auto* ollama =
        &*std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.detectorName == "Ollama"; });
    EXPECT_EQ(ollama->path, manifest);
    EXPECT_EQ(ollama->cleanCommandJSON,
              CleanCommand::shellCommand("ollama", {"rm", "--", "tiny:latest"}).jsonText());
    EXPECT_EQ(ollama->note,
              "ollama is not installed, so Velmora cannot remove this model. "
              "Same weights also stored by Hugging Face (org/tiny).");
}

// Every file of the three stores is refused by the stores' layout: with the
// scan's rows, and with none at all (a scan before the tools' rows were
// stored); the Ollama blob also when a link to the store's folder leads to it.
TEST_F(StoreWithoutItsTool, LargeFilesRefusesEveryFileOfAModelStore) {
    LargeFilesPlanner planner(store, home);
    planner.planner().setToolLocator(locator());
    const std::string ollama = "Part of an Ollama item. Reclaim it from Dev Caches.";
    for (const auto& rows : {scanRows(), std::vector<DevCacheRecord>{}}) {
        const auto result = planner.plan(
            "scan-1", {{blob, kWeightBytes}, {hfBlob, kWeightBytes}, {lmFile, 4}, {linkedBlob, kWeightBytes}},
            rows, {});
        EXPECT_FALSE(result.plan);
        std::vector<std::pair<std::string, std::string>> refused;
        for (const auto& r : result.refused) refused.emplace_back(r.path, r.reason.message());
        EXPECT_EQ(refused, (std::vector<std::pair<std::string, std::string>>{
                               {blob, ollama},
                               {hfBlob, "Part of a Hugging Face item. Reclaim it from Dev Caches."},
                               {lmFile, "Part of an LM Studio item. Reclaim it from Dev Caches."},
                               {linkedBlob, ollama}}))
            << rows.size() << " rows";
    }
}

// A plan of the blob's path, as a page or an agent asks for it, holds it
// only as refused, with the same sentence.
TEST_F(StoreWithoutItsTool, APathPlanKeepsAStoreFileOut) {
    ReclaimPlanBuilder builder(store, ProtectionList::empty());
    builder.setModelStores(ModelStoreRoots::forHome(home));
    const auto plan = builder.build("scan-1", {ReclaimSelector::path(ReclaimPlanItem::fileURL(blob)),
                                               ReclaimSelector::path(ReclaimPlanItem::fileURL(models))});
    EXPECT_TRUE(plan.items.empty());
    ASSERT_EQ(plan.protectedItems.size(), 2u);
    EXPECT_EQ(plan.protectedItems[0].item.filePath(), blob);
    EXPECT_EQ(plan.protectedItems[0].reason, "Part of an Ollama item. Reclaim it from Dev Caches.");
    EXPECT_EQ(plan.protectedItems[1].item.filePath(), models);
}

TEST_F(StoreWithoutItsTool, RemovingTheModelIsRefusedUntilItsToolIsFound) {
    for (const auto& row : scanRows()) DevCacheStore::write(store, row);
    ReclaimPlanBuilder builder(store, ProtectionList::empty());
    builder.setToolLocator(locator());
    const auto plan = builder.build("scan-1", {ReclaimSelector::devCache("Ollama")});
    EXPECT_TRUE(plan.items.empty());
    ASSERT_EQ(plan.protectedItems.size(), 1u);
    EXPECT_EQ(plan.protectedItems[0].item.filePath(), manifest);
    EXPECT_EQ(plan.protectedItems[0].reason, "ollama is not installed, or not on your shell PATH.");

    SingleItemPlanner single(store, home, ProtectionList::empty());
    single.setToolLocator(locator());
    const auto rows = DevCacheStore::devCaches(store, "scan-1");
    const auto refused = single.plan("scan-1", manifest, std::nullopt, rows, {});
    ASSERT_TRUE(refused.refusal());
    EXPECT_EQ(refused.refusal()->message(), "ollama is not installed, or not on your shell PATH.");

    // Once the program is on the tools' path, the stored model is offered.
    makeExecutable(home + "/bin/ollama");
    builder.setToolLocator(locator(true));
    const auto offered = builder.build("scan-1", {ReclaimSelector::devCache("Ollama")});
    ASSERT_EQ(offered.items.size(), 1u);
    EXPECT_TRUE(offered.protectedItems.empty());
    single.setToolLocator(locator(true));
    EXPECT_TRUE(single.plan("scan-1", manifest, std::nullopt, rows, {}).plan());
}

}  // namespace
}  // namespace velmora
