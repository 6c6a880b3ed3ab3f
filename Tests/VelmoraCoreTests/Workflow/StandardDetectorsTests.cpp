/*
 * Checks the standard detector list against a fixed order and default tiers, then runs it through
 * a full scan of a made-up home and compares the stored rows. The home is written to disk first,
 * because the detectors take folder sizes from the index that the scan builds. Stored and expected
 * rows are reduced to the same tuple, sorted and compared exactly, so an extra row fails the test
 * just as a missing one does.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "../ModelLibrary/ModelStoreFixtures.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "DevCaches/DevCacheEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/DevCacheDetectors.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The Mac's list; Linux runs it without Xcode.
const std::vector<std::string> kStandardNames{
    "Docker", "Xcode",  "Node",   "Homebrew", "Cargo+Go",    "Gradle+Maven", "IDECache",  "ClaudeCode",
    "Codex",  "Cursor", "VSCode", "Ollama",   "HuggingFace", "LMStudio",     "GeminiCLI", "DockerModels"};

std::vector<std::string> names(const DevCacheDetectorList& detectors) {
    std::vector<std::string> out;
    for (const auto& detector : detectors) out.push_back(detector->name());
    return out;
}

// The first half forces the macOS rules, so the 16 names are checked whatever platform runs the
// test. The second half keeps the fixture's own rules and expects 15 names.
TEST(StandardDetectors, RunInTheirFixedOrderAndAllHaveACatalogEntry) {
    TempDir home;
    auto environment = fixtureEnvironment(home.path().string());
    environment.pathRules = &PlatformPathRules::macOS();
    const auto detectors = DevCacheDetectors::standard(environment);
    EXPECT_EQ(names(detectors), kStandardNames);
    for (const auto& detector : detectors) {
        const auto known = DevCacheDetectorCatalog::knownNames(PlatformPathRules::macOS());
        EXPECT_NE(std::find(known.begin(), known.end(), detector->name()), known.end()) << detector->name();
    }
    // Tiers match kStandardNames by position: confirm belongs to Docker, ClaudeCode, Codex and the
    // five names from Ollama to DockerModels.
    std::vector<ReclaimSafety> tiers;
    for (const auto& detector : detectors) tiers.push_back(detector->defaultSafety());
    const auto a = ReclaimSafety::auto_;
    const auto c = ReclaimSafety::confirm;
    EXPECT_EQ(tiers, (std::vector<ReclaimSafety>{c, a, a, a, a, a, a, c, c, a, a, c, c, c, c, c}));

    // Linux has no Xcode: its detector is left out, the others keep their order.
    auto linux = kStandardNames;
    // Index 1 is Xcode; the erase goes by position, so it has to follow a reordering of
    // kStandardNames.
    linux.erase(linux.begin() + 1);
    const auto here = DevCacheDetectors::standard(fixtureEnvironment(home.path().string()));
    EXPECT_EQ(names(here), linux);
    EXPECT_EQ(DevCacheDetectorCatalog::knownNames().size(), here.size());
}

// Allocated bytes of the files and links below a folder, as the scan's
// index counts them (its folder rows carry no bytes of their own).
int64_t tree(const fs::path& root) {
    // lstat describes a link itself, so a snapshot link adds its own blocks and not those of its
    // blob. st_blocks counts 512-byte units: 8 blocks give 4096 bytes. A path that can't be read
    // counts as 0.
    struct stat st {};
    if (lstat(root.c_str(), &st) != 0) return 0;
    if (!S_ISDIR(st.st_mode)) return static_cast<int64_t>(st.st_blocks) * 512;
    int64_t total = 0;
    for (const auto& entry : fs::directory_iterator(root)) total += tree(entry.path());
    return total;
}

using Row = std::tuple<std::string, std::string, int64_t, std::string, std::string, std::string>;

// A missing note becomes an empty string. The duplicate marks are not part of the tuple; the
// golden test checks them separately at its end.
Row rowOf(const DevCacheRecord& r) {
    return {r.detectorName, r.path, r.sizeBytes, r.safety, r.cleanCommandJSON, r.note.value_or("")};
}

Row expected(std::string detector, std::string path, int64_t size, std::string tier,
             const CleanCommand& command, std::string note) {
    return {std::move(detector), std::move(path), size, std::move(tier), command.jsonText(), std::move(note)};
}

// A home with the four model stores scanned through the whole scan workflow,
// whose detector phase runs the standard detectors with a tool locator that
// finds only the fixture's own ollama and docker.
TEST(StandardDetectors, GoldenRowsOfAScannedFixtureHome) {
    TempDir dir;
    TempDir data;
    // Rows are compared by path text, so links in the temp folder's own path are resolved first;
    // on macOS /var leads to /private/var.
    const std::string home = fs::canonical(dir.path()).string();
    const std::string bin = home + "/bin";
    makeExecutable(bin + "/ollama");
    makeExecutable(bin + "/docker");

    // Ollama: two models sharing a 4 GB layer, and one stray blob.
    const std::string models = home + "/.ollama/models";
    // A manifest writes a digest with a colon, while the blob's file name has a dash. One repeated
    // letter ties the two together.
    const auto layer = [](char c) { return "sha256:" + std::string(64, c); };
    const auto blob = [&](char c) { return models + "/blobs/sha256-" + std::string(64, c); };
    for (const auto& [name, own] : std::vector<std::pair<std::string, char>>{{"foo", 'f'}, {"bar", 'b'}}) {
        // Both manifests list layer w, which makes it shared. The declared 100 bytes differ from
        // the 5000 and 9000 written below, so a row size taken from the manifest would not match.
        writeFile(models + "/manifests/registry.ollama.ai/library/" + name + "/latest",
                  nlohmann::json{{"layers",
                                  {{{"digest", layer('w')},
                                    {"size", 4'000'000'000},
                                    {"mediaType", "application/vnd.ollama.image.model"}},
                                   {{"digest", layer(own)}, {"size", 100}}}}}
                      .dump());
    }
    sparseFile(blob('w'), 4'000'000'000);
    writeFile(blob('f'), std::string(5000, 'f'));
    writeFile(blob('b'), std::string(9000, 'b'));
    writeFile(blob('o'), std::string(12000, 'o'));

    // Hugging Face: the kept revision holds a 60 MB weight; an old revision
    // holds a file of its own.
    const std::string repo = home + "/.cache/huggingface/hub/models--meta--llama-3-8b";
    // The branch file names aaaa, so that revision is kept; no ref names bbbb, which makes it the
    // old one.
    writeFile(repo + "/refs/main", "aaaa\n");
    sparseFile(repo + "/blobs/w1", 60'000'000);
    writeFile(repo + "/blobs/c1", std::string(2000, 'c'));
    writeFile(repo + "/blobs/old", std::string(30000, 'x'));
    fs::create_directories(repo + "/snapshots/aaaa");
    fs::create_directories(repo + "/snapshots/bbbb");
    fs::create_symlink("../../blobs/w1", repo + "/snapshots/aaaa/model.safetensors");
    fs::create_symlink("../../blobs/c1", repo + "/snapshots/aaaa/config.json");
    // c1 is linked from both revisions and has to stay when bbbb goes; the blob old is linked from
    // bbbb alone.
    fs::create_symlink("../../blobs/c1", repo + "/snapshots/bbbb/config.json");
    fs::create_symlink("../../blobs/old", repo + "/snapshots/bbbb/model.safetensors");

    // LM Studio: the same weights as a loose file, and an app cache at its
    // macOS place, which has no Linux counterpart and gives no row here.
    const std::string lmWeight = home + "/.lmstudio/models/llama-3-8b.Q4.gguf";
    // The length equals that of the blob w1 and both names carry llama-3-8b. The expected notes
    // and duplicate marks need the two to be recognised as the same weights.
    sparseFile(lmWeight, 60'000'000);
    writeFile(home + "/Library/Caches/LM Studio/cache.db", std::string(7000, 'l'));

    // Docker Model Runner: one model.
    const std::string store = home + "/.docker/models";
    writeFile(store + "/layout.json", "{}");
    // The id m leads to the manifest path in the expected row, the file d to its size, and the tag
    // to the argument of docker model rm.
    writeFile(
        store + "/models.json",
        nlohmann::json{{"models", {{{"id", layer('m')}, {"tags", {"ai/smollm2"}}, {"files", {layer('d')}}}}}}
            .dump());
    writeFile(store + "/manifests/sha256/" + std::string(64, 'm'), "{}");
    writeFile(store + "/blobs/sha256/" + std::string(64, 'd'), std::string(20000, 'd'));

    // A tool cache in the fixture home: the tool-cache detectors look in the
    // environment's home folder, like every other detector.
    writeFile(home + "/.npm/_cacache/index", std::string(4000, 'n'));

    // The whole scan workflow: walk, classification, rollups, then the
    // standard detectors with folder sizes from this scan's index.
    IndexStore index(data / "index.sqlite");
    // The size callback copies scanId, because it can be called after this factory has returned,
    // but refers to index, which must outlive the detectors. A folder without an indexed size
    // answers -1, which stays distinct from a size of 0.
    const ScanWorkflowController::DetectorFactory standardDetectors = [&](const std::string& scanId) {
        auto environment = fixtureEnvironment(home, {}, {bin});
        environment.now = std::chrono::system_clock::now();
        environment.directorySize = [&index, scanId](const std::string& folder) -> int64_t {
            return ScanRecordStore::indexedSize(index, scanId, folder).value_or(-1);
        };
        return DevCacheDetectors::standard(environment);
    };
    ScanWorkflowController workflow(index, nullptr, ScanWalker::bulk, IncrementalOptions{}, standardDetectors,
                                    std::nullopt, std::make_shared<FixedMountedVolumes>());
    workflow.runFullPipeline("S1", home, ScanParallelism::sequential(), [](const ScanWorkflowProgress&) {});
    const auto rows = DevCacheStore::devCaches(index, "S1");

    const auto ollama = [&](const std::string& name) {
        return CleanCommand::shellCommand(bin + "/ollama", {"rm", "--", name});
    };
    // Follows the first sentence of both model notes, hence the leading space. The shared 4 GB
    // appears in this text but not in either row's size, which is the model's own blob.
    const std::string staying =
        " " + ByteUnits::format(4'000'000'000, " ") + " is shared with other models and stays.";
    const auto trash = CleanCommand::removeDirectory();
    // Removing bbbb frees its two links and the blob old, but not c1. The repository row below
    // subtracts this amount, so the two Hugging Face rows add up to tree(repo) and count no byte
    // twice.
    const int64_t oldRevisions = tree(repo + "/snapshots/bbbb") + measured(repo + "/blobs/old");
    // LM Studio's row expects the file's length, 60,000,000, while the repository row counts
    // allocated blocks through tree(), which can be far fewer for a sparse weight.
    std::vector<Row> want{
        expected("Ollama", models + "/manifests/registry.ollama.ai/library/bar/latest", measured(blob('b')),
                 "confirm", ollama("bar:latest"), "Removed with ollama rm bar:latest." + staying),
        expected("Ollama", models + "/manifests/registry.ollama.ai/library/foo/latest", measured(blob('f')),
                 "confirm", ollama("foo:latest"), "Removed with ollama rm foo:latest." + staying),
        expected("Ollama", models + "/blobs", measured(blob('o')), "confirm", trash,
                 "1 blob no installed model uses (leftovers from removed models or stopped downloads)."),
        expected("HuggingFace", repo + "/snapshots", oldRevisions, "confirm", trash,
                 "1 revision no branch or tag points to, 1 file no kept revision uses. The current revision "
                 "stays."),
        expected("HuggingFace", repo, tree(repo) - oldRevisions, "confirm", trash,
                 "Same weights also stored by LM Studio (llama-3-8b.Q4.gguf)."),
        expected("LMStudio", lmWeight, 60'000'000, "confirm", trash,
                 "Same weights also stored by Hugging Face (meta/llama-3-8b)."),
        expected("Node", home + "/.npm/_cacache", tree(home + "/.npm/_cacache"), "auto", trash,
                 "npm is not installed, so this cache goes to the Trash."),
        expected("DockerModels", store + "/manifests/sha256/" + std::string(64, 'm'),
                 measured(store + "/blobs/sha256/" + std::string(64, 'd')), "confirm",
                 CleanCommand::shellCommand(bin + "/docker", {"model", "rm", "--", "ai/smollm2"}),
                 "Removed with docker model rm ai/smollm2 (Docker Desktop must be running)."),
    };
    std::vector<Row> got;
    for (const auto& row : rows) got.push_back(rowOf(row));
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);

    // The duplicate marks link the two copies of the weight both ways.
    for (const auto& row : rows) {
        // In an entry, weightPath is this row's own copy, while detector and path name the other
        // row. For the repository the weight is the blob w1, not the snapshot link that leads to
        // it.
        const auto duplicates = row.duplicates();
        if (row.path == lmWeight) {
            ASSERT_TRUE(duplicates);
            EXPECT_EQ(duplicates->weightCount, 1);
            ASSERT_EQ(duplicates->entries.size(), 1u);
            EXPECT_EQ(duplicates->entries[0].weightPath, lmWeight);
            EXPECT_EQ(duplicates->entries[0].detector, "HuggingFace");
            EXPECT_EQ(duplicates->entries[0].path, repo);
            EXPECT_EQ(duplicates->entries[0].bytes, 60'000'000);
        } else if (row.path == repo) {
            ASSERT_TRUE(duplicates);
            ASSERT_EQ(duplicates->entries.size(), 1u);
            EXPECT_EQ(duplicates->entries[0].weightPath, repo + "/blobs/w1");
            EXPECT_EQ(duplicates->entries[0].detector, "LMStudio");
            EXPECT_EQ(duplicates->entries[0].path, lmWeight);
        } else {
            EXPECT_FALSE(duplicates) << row.path;
        }
        // The one member is the stray blob o; the manifests use w, f and b.
        if (row.path == models + "/blobs") {
            EXPECT_EQ(row.members().size(), 1u);
        }
    }
}

}  // namespace
}  // namespace velmora
