/*
 * Builds small model stores in a temporary home and checks which rows the detector makes of them.
 * A store is a layout.json, a models.json index, and manifests and blobs filed under the digest
 * that the index names. A test writes the manifests, blobs and index it needs, then runs a new
 * detector over an environment that points at that home. The rows must count just the bytes that
 * removing one model would free, and carry a command that docker can run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DevCaches/Detectors/DockerModelRunnerDetector.hpp"
#include "Model/ByteUnits.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Repeating one character gives a digest that is easy to tell apart, and the same character passed
// to manifest or blob names the file it refers to.
std::string ref(char c) { return "sha256:" + std::string(64, c); }

// Members are initialised in the order they stand: home needs dir, and store and bin need home.
// SetUp supplies the docker tool and the layout file, so a test starts one index short of a usable
// store.
class DockerModels : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = fs::canonical(dir.path()).string();
    std::string store = home + "/.docker/models";
    std::string bin = home + "/bin";

    void SetUp() override {
        makeExecutable(bin + "/docker");
        writeFile(store + "/layout.json", R"({"layout":"1"})");
    }

    // With withTool false the list of tool folders is empty, so docker is not found although the
    // file exists.
    DetectorEnvironment env(std::map<std::string, std::string> vars = {}, bool withTool = true) {
        return fixtureEnvironment(home, std::move(vars), withTool ? std::vector<std::string>{bin} : std::vector<std::string>{});
    }

    // Each call replaces the whole index, so a test can describe a second state of the same store.
    // An empty at means the default store.
    void index(const nlohmann::json& models, const std::string& at = "") {
        writeFile((at.empty() ? store : at) + "/models.json", nlohmann::json{{"models", models}}.dump());
    }

    std::string manifest(char id, const std::string& at = "") {
        const std::string path = (at.empty() ? store : at) + "/manifests/sha256/" + std::string(64, id);
        writeFile(path, "{}");
        return path;
    }

    std::string blob(char id, const std::string& contents) {
        const std::string path = store + "/blobs/sha256/" + std::string(64, id);
        writeFile(path, contents);
        return path;
    }
};

TEST_F(DockerModels, SharedBlobsCountTowardNoModel) {
    // Both models list this blob, so removing either one frees none of it. It still appears among
    // the weight files of both rows.
    const auto shared = store + "/blobs/sha256/" + std::string(64, 'w');
    sparseFile(shared, 4'000'000'000);
    const auto c1 = blob('1', std::string(3000, '1'));
    const auto c2 = blob('2', std::string(6000, '2'));
    const auto m1 = manifest('a');
    const auto m2 = manifest('b');
    // Model a names blob 1 twice, yet its size below is that of a single copy.
    index({{{"id", ref('a')}, {"tags", {"ai/one:latest"}}, {"files", {ref('w'), ref('1'), ref('1')}}},
           {{"id", ref('b')}, {"tags", {"ai/two"}}, {"files", {ref('w'), ref('2')}}}});

    const auto rows = DockerModelRunnerDetector(env()).detect();
    ASSERT_EQ(rows.size(), 2u);
    const std::string staying = " " + ByteUnits::format(4'000'000'000, " ") + " is shared with other models and stays.";
    EXPECT_EQ(rows[0].path, m1);
    EXPECT_EQ(rows[0].label, "ai/one:latest");
    EXPECT_EQ(rows[0].sizeBytes, measured(c1));
    EXPECT_EQ(rows[0].note, "Removed with docker model rm ai/one:latest (Docker Desktop must be running)." + staying);
    // The -- ends the options, so whatever follows is taken as a model name. The note shows the
    // shorter form without it.
    EXPECT_EQ(rows[0].cleanCommand, CleanCommand::shellCommand(bin + "/docker", {"model", "rm", "--", "ai/one:latest"}));
    EXPECT_EQ(rows[0].weightFiles, std::vector<std::string>{shared});
    EXPECT_EQ(rows[0].detectorName, "DockerModels");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::confirm);
    EXPECT_EQ(rows[1].path, m2);
    EXPECT_EQ(rows[1].sizeBytes, measured(c2));
    EXPECT_EQ(rows[1].weightFiles, std::vector<std::string>{shared});
}

TEST_F(DockerModels, NamesComeFromTheFirstSafeTagThenTheId) {
    blob('1', "1");
    manifest('a');
    manifest('b');
    manifest('c');
    index({{{"id", ref('a')}, {"tags", {"-bad", "good"}}, {"files", {ref('1')}}},
           {{"id", ref('b')}, {"tags", nlohmann::json::array()}, {"files", {ref('1')}}},
           {{"id", "-" + ref('c')}, {"files", {ref('1')}}},
           {{"id", ref('c') + ":x"}, {"tags", {"t"}}, {"files", {ref('1')}}},
           {{"id", "noColon"}, {"tags", {"t"}}, {"files", {ref('1')}}},
           {{"tags", {"noid"}}}});
    // Blob '1' is shared by every model: make each model own one more.
    EXPECT_TRUE(DockerModelRunnerDetector(env()).detect().empty());

    // The tag -bad is passed over for good, and a tags value that is no list falls back to the id.
    // The last two give no row: one id starts with a dash, the other has three pieces instead of
    // two.
    index({{{"id", ref('a')}, {"tags", {"-bad", "good"}}, {"files", {ref('2')}}},
           {{"id", ref('b')}, {"tags", "not a list"}, {"files", {ref('3')}}},
           {{"id", "-" + ref('c')}, {"files", {ref('4')}}},
           {{"id", ref('c') + ":x"}, {"tags", {"t"}}, {"files", {ref('5')}}}});
    for (char c : {'2', '3', '4', '5'}) blob(c, "blob");
    EXPECT_EQ(labels(DockerModelRunnerDetector(env()).detect()), (std::vector<std::string>{"good", ref('b')}));
}

TEST_F(DockerModels, WeightFilesAreTheBlobsAbove100MB) {
    // The limit is 100'000'000 bytes and exclusive: x lies on it and is no weight file, y is one
    // byte above. Both count toward the size.
    manifest('a');
    sparseFile(store + "/blobs/sha256/" + std::string(64, 'x'), 100'000'000);
    const auto big = store + "/blobs/sha256/" + std::string(64, 'y');
    sparseFile(big, 100'000'001);
    index({{{"id", ref('a')}, {"tags", {"m"}}, {"files", {ref('x'), ref('y')}}}});
    const auto rows = DockerModelRunnerDetector(env()).detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sizeBytes, 200'000'001);
    EXPECT_EQ(rows[0].weightFiles, std::vector<std::string>{big});
}

TEST_F(DockerModels, TheStoreNeedsItsLayoutFileAnIndexAndDocker) {
    manifest('a');
    blob('1', "1");
    index({{{"id", ref('a')}, {"tags", {"m"}}, {"files", {ref('1')}}}});
    // The complete store gives one row; this shows that each empty result below comes from the one
    // thing taken away.
    EXPECT_EQ(DockerModelRunnerDetector(env()).detect().size(), 1u);
    EXPECT_TRUE(DockerModelRunnerDetector(env({}, false)).detect().empty());
    // The index is valid JSON, but models is an object where a list is needed.
    writeFile(store + "/models.json", R"({"models":{}})");
    EXPECT_TRUE(DockerModelRunnerDetector(env()).detect().empty());
    // The good index is put back so that the missing layout file is the sole reason for the last
    // empty result.
    index({{{"id", ref('a')}, {"tags", {"m"}}, {"files", {ref('1')}}}});
    fs::remove(store + "/layout.json");
    EXPECT_TRUE(DockerModelRunnerDetector(env()).detect().empty());
}

TEST_F(DockerModels, MODELS_PATHMovesTheStore) {
    const std::string moved = home + "/elsewhere";
    // An empty object is enough here: no layout version is needed for the store to be taken.
    writeFile(moved + "/layout.json", "{}");
    index({{{"id", ref('a')}, {"tags", {"moved"}}, {"files", {ref('1')}}}}, moved);
    manifest('a', moved);
    // blob() writes to the default store alone, so the blob of the moved one is written by hand.
    writeFile(moved + "/blobs/sha256/" + std::string(64, '1'), "1");
    EXPECT_EQ(labels(DockerModelRunnerDetector(env({{"MODELS_PATH", moved}})).detect()), std::vector<std::string>{"moved"});
}

// The two pieces become folder and file name under the given root. A piece such as ../x would lead
// out of that folder, and an empty one would name no file. Letters beyond ASCII are accepted.
TEST(DockerModelObjects, ReferencesMustBeTwoPiecesOfLettersAndDigits) {
    EXPECT_EQ(DockerModelRunnerDetector::objectURL("sha256:abc", "/s"), "/s/sha256/abc");
    EXPECT_FALSE(DockerModelRunnerDetector::objectURL("sha256", "/s"));
    EXPECT_FALSE(DockerModelRunnerDetector::objectURL("sha256:a:b", "/s"));
    EXPECT_FALSE(DockerModelRunnerDetector::objectURL("sha256:../x", "/s"));
    EXPECT_FALSE(DockerModelRunnerDetector::objectURL(":abc", "/s"));
    EXPECT_EQ(DockerModelRunnerDetector::objectURL("sha256:\xC3\xA9", "/s"), "/s/sha256/\xC3\xA9");
}

}  // namespace
}  // namespace velmora
