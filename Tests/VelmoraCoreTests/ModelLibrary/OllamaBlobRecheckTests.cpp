/*
 * Checks the question asked just before a blob goes to the Trash: does anything speak against it
 * now? The store holds one blob that its single manifest does not mention, and each case changes
 * the store or the state of Ollama. OllamaBlobRecheck::blockers() has three kinds of answer: no
 * value for a path it does not claim, an empty list for a blob that may go, and otherwise the
 * reasons.
 */
#include <gtest/gtest.h>

#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"
#include "DevCaches/Detectors/OllamaBlobRecheck.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

class OllamaRecheck : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = fs::canonical(dir.path()).string();
    std::string models = home + "/.ollama/models";
    // File names write the digest with a dash and manifests with a colon, so the two forms must be
    // brought together before they can match.
    std::string blob = models + "/blobs/sha256-" + std::string(64, 'b');

    void SetUp() override {
        writeFile(blob, "b");
        writeFile(models + "/manifests/registry.ollama.ai/library/a/latest",
                  R"({"layers":[{"digest":"sha256:)" + std::string(64, 'a') + R"(","size":1}]})");
    }

    DetectorEnvironment env(bool running = false) {
        auto environment = fixtureEnvironment(home);
        // Answers true for the Ollama matcher alone; a question about any other program is
        // answered as not running.
        environment.isRunning = [running](const ProcessMatcher& m) { return running && m == ProcessMatcher::ollama(); };
        return environment;
    }
};

TEST_F(OllamaRecheck, AnUnreferencedBlobMayGoWhileOllamaIsClosed) {
    EXPECT_EQ(OllamaBlobRecheck::blockers(blob, env()), std::vector<std::string>{});
}

TEST_F(OllamaRecheck, ARunningOllamaRefusesTheMove) {
    EXPECT_EQ(OllamaBlobRecheck::blockers(blob, env(true)), std::vector<std::string>{"Ollama is running"});
}

TEST_F(OllamaRecheck, AModelPulledSinceTheScanKeepsItsBlob) {
    writeFile(models + "/manifests/registry.ollama.ai/library/new/latest",
              R"({"layers":[{"digest":"sha256:)" + std::string(64, 'b') + R"(","size":1}]})");
    EXPECT_EQ(OllamaBlobRecheck::blockers(blob, env()),
              std::vector<std::string>{"An installed Ollama model uses it"});
}

TEST_F(OllamaRecheck, UnreadableManifestsRefuseRatherThanGuess) {
    // The readable manifest from SetUp is still there. One broken file is enough to refuse, since
    // it could be the one that uses the blob.
    writeFile(models + "/manifests/registry.ollama.ai/library/broken/latest", "{ not json");
    EXPECT_EQ(OllamaBlobRecheck::blockers(blob, env()),
              std::vector<std::string>{"Ollama's manifests could not be read"});
}

TEST_F(OllamaRecheck, OtherPathsAreNotClaimed) {
    // Ollama counts as running in these calls, so a claimed path would come back with a reason. No
    // value at all shows that the path was not claimed.
    EXPECT_FALSE(OllamaBlobRecheck::blockers(home + "/.cache/x", env(true)));
    EXPECT_FALSE(OllamaBlobRecheck::blockers(home + "/other/blobs/x", env(true)));  // no manifests beside it
    EXPECT_FALSE(OllamaBlobRecheck::blockers("relative/blobs/x", env(true)));
}

TEST_F(OllamaRecheck, AStoreElsewhereIsRecognisedByItsLayout) {
    const std::string moved = home + "/m";
    // An empty manifests folder beside blobs is enough to recognise the store; no variable points
    // to it.
    fs::create_directories(moved + "/manifests");
    writeFile(moved + "/blobs/sha256-" + std::string(64, 'c'), "c");
    EXPECT_EQ(OllamaBlobRecheck::blockers(moved + "/blobs/sha256-" + std::string(64, 'c'), env(true)),
              std::vector<std::string>{"Ollama is running"});
}

// The re-check before every Trash move asks the Ollama branch after the
// agent detectors, with the same environment snapshot.
TEST_F(OllamaRecheck, TheLeftoverRecheckRefusesABlobWhileOllamaRuns) {
    bool running = true;
    AgentLeftoverRecheck recheck([&] { return env(running); }, [] { return kNow; });
    EXPECT_EQ(recheck.blockers(blob), std::vector<std::string>{"Ollama is running"});
    // Here the answer is a plain list, so an unclaimed path and a blob that may go look the same:
    // both are empty.
    EXPECT_TRUE(recheck.blockers(home + "/Documents/x").empty());

    running = false;
    // A new object is made because the environment, with its answer about running programs, is a
    // snapshot.
    AgentLeftoverRecheck quiet([&] { return env(running); }, [] { return kNow; });
    EXPECT_TRUE(quiet.blockers(blob).empty());
    writeFile(models + "/manifests/registry.ollama.ai/library/new/latest",
              R"({"layers":[{"digest":"sha256:)" + std::string(64, 'b') + R"(","size":1}]})");
    // The same object gave an empty list a moment ago, so the manifests are read again at each
    // call and not kept.
    EXPECT_EQ(quiet.blockers(blob), std::vector<std::string>{"An installed Ollama model uses it"});
}

}  // namespace
}  // namespace velmora
