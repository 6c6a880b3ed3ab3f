/*
 * Builds Hugging Face cache folders in a temporary home and checks what the detector offers to
 * remove and what it keeps. A repository holds its contents in blobs, each snapshots folder links
 * to them for one revision, and refs name the revisions in use. From these the detector derives up
 * to two rows per repository, old parts and the rest, plus one row for unfinished downloads and
 * one for the datasets cache. Many tests replace directorySize with fixed numbers, so that the
 * split between rows can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "DevCaches/Detectors/HuggingFaceDetector.hpp"
#include "ModelStoreFixtures.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace test;

// These two ages lie on either side of the one-day limit that decides whether a leftover file may
// be offered.
const auto kTwoDaysAgo = kNow - std::chrono::hours(48);
const auto kAnHourAgo = kNow - std::chrono::hours(1);

// Gives each test its own home, with the path made canonical because results are compared as
// strings. The members depend on each other in the order they stand.
class HubCache : public ::testing::Test {
protected:
    TempDir dir;
    std::string home = fs::canonical(dir.path()).string();
    std::string hub = home + "/.cache/huggingface/hub";

    DetectorEnvironment env(std::map<std::string, std::string> vars = {}) {
        return fixtureEnvironment(home, std::move(vars));
    }

    // A blob in the repository and a link to it from a revision.
    std::string linked(const std::string& repo, const std::string& revision, const std::string& file,
                       const std::string& blobName, int64_t sparseSize = 0, const std::string& contents = "x") {
        const std::string blob = repo + "/blobs/" + blobName;
        // A blob is written once. A later call with the same name just adds a link to it, which is
        // how two revisions come to share a file, and its size and contents arguments then have no
        // effect.
        if (!fs::exists(blob)) {
            if (sparseSize > 0) {
                sparseFile(blob, sparseSize);
            } else {
                writeFile(blob, contents);
            }
        }
        const fs::path link = repo + "/snapshots/" + revision + "/" + file;
        fs::create_directories(link.parent_path());
        fs::path relative = "../../blobs/" + blobName;
        // The link is relative to its own folder, so each folder inside the revision needs one
        // more step up: sub/model.safetensors has one slash and points to ../../../blobs/.
        for (auto depth = std::count(file.begin(), file.end(), '/'); depth > 0; --depth) relative = "../" / relative;
        // This throws if the link exists, so a file can be linked once per revision.
        fs::create_symlink(relative, link);
        return blob;
    }
};

TEST(HuggingFaceNames, KindsLabelsAndNotes) {
    EXPECT_EQ(HuggingFaceDetector::repoKind("models--org--name"), "models");
    EXPECT_EQ(HuggingFaceDetector::repoKind("datasets--org--set"), "datasets");
    EXPECT_FALSE(HuggingFaceDetector::repoKind("Models--org--name"));
    EXPECT_FALSE(HuggingFaceDetector::repoKind(".locks"));
    EXPECT_FALSE(HuggingFaceDetector::repoKind("version.txt"));

    EXPECT_EQ(HuggingFaceDetector::repoLabel("models--org--name", "models"), "org/name");
    EXPECT_EQ(HuggingFaceDetector::repoLabel("models--name", "models"), "name");
    // Every double dash after the kind becomes a slash, not just the first.
    EXPECT_EQ(HuggingFaceDetector::repoLabel("models--a--b--c", "models"), "a/b/c");
    EXPECT_EQ(HuggingFaceDetector::repoLabel("datasets--org--set", "datasets"), "Dataset org/set");
    EXPECT_EQ(HuggingFaceDetector::repoLabel("spaces--org--app", "spaces"), "Space org/app");

    // The second number counts all removable parts, revisions included, so the files are the
    // difference: 5 - 2 = 3 in the next case, and 1 - 1 = 0 here, which drops that part of the
    // sentence.
    EXPECT_EQ(HuggingFaceDetector::oldNote(1, 1), "1 revision no branch or tag points to. The current revision stays.");
    EXPECT_EQ(HuggingFaceDetector::oldNote(2, 5),
              "2 revisions no branch or tag points to, 3 files no kept revision uses. The current revision stays.");
    EXPECT_EQ(HuggingFaceDetector::oldNote(0, 1), "1 file no kept revision uses. The current revision stays.");
}

TEST_F(HubCache, FoldersFollowTheVariables) {
    EXPECT_EQ(HuggingFaceDetector(env()).hubRoot(), hub);
    EXPECT_EQ(HuggingFaceDetector(env({{"HF_HOME", "~/hf"}})).hubRoot(), home + "/hf/hub");
    EXPECT_EQ(HuggingFaceDetector(env({{"HF_HOME", "~/hf"}})).datasetsCache(), home + "/hf/datasets");
    // The more specific variable wins over HF_HOME and is the hub folder itself, with no hub
    // appended.
    EXPECT_EQ(HuggingFaceDetector(env({{"HF_HOME", "~/hf"}, {"HF_HUB_CACHE", "/abs/hub"}})).hubRoot(), "/abs/hub");
    // A relative path is ignored and the default folder stays in force.
    EXPECT_EQ(HuggingFaceDetector(env({{"HF_HOME", "hf"}})).hubRoot(), hub);
    EXPECT_EQ(HuggingFaceDetector(env({{"XDG_CACHE_HOME", "/x"}})).hubRoot(), "/x/huggingface/hub");
    EXPECT_EQ(HuggingFaceDetector(env({{"HUGGINGFACE_HUB_CACHE", "/old"}})).hubRoot(), "/old");
    EXPECT_EQ(HuggingFaceDetector(env({{"HF_DATASETS_CACHE", "~/ds"}})).datasetsCache(), home + "/ds");
}

TEST_F(HubCache, OldRevisionsAndTheirOnlyBlobsAreOfferedApartFromTheKeptOne) {
    const std::string repo = hub + "/models--org--name";
    // The line break after the revision must not keep the ref from matching the folder aaaa.
    writeFile(repo + "/refs/main", "aaaa\n");
    const auto shared = linked(repo, "aaaa", "config.json", "c1", 0, std::string(3000, 'c'));
    // The weight limit falls between this file of 60'000'000 bytes and the next of 49'999'999: the
    // first is listed in keptWeights, the second is not.
    const auto weight = linked(repo, "aaaa", "sub/model.safetensors", "w1", 60'000'000);
    const auto small = linked(repo, "aaaa", "tok.bin", "t1", 49'999'999);
    // Both revisions link to c1, so it stays when bbbb goes; w0 below belongs to bbbb alone and
    // goes with it.
    linked(repo, "bbbb", "config.json", "c1");
    const auto oldOnly = linked(repo, "bbbb", "model.safetensors", "w0", 0, std::string(8000, 'o'));
    const auto stale = repo + "/blobs/stale";
    // No revision links to the next three files. The stale one is offered, the fresh one is left
    // because it is under a day old, and the lock file is left although it is two days old.
    writeFile(stale, std::string(100, 's'));
    setModified(stale, kTwoDaysAgo);
    const auto fresh = repo + "/blobs/fresh";
    writeFile(fresh, "f");
    setModified(fresh, kAnHourAgo);
    writeFile(repo + "/blobs/x.lock", "l");
    setModified(repo + "/blobs/x.lock", kTwoDaysAgo);

    auto environment = env();
    // Fixed folder sizes: 500 for the old revision and 200'000'000 for the whole repository.
    environment.directorySize = [](const std::string& path) -> int64_t {
        return path.ends_with("/bbbb") ? 500 : path.ends_with("models--org--name") ? 200'000'000 : 0;
    };
    const auto analysis = HuggingFaceDetector(environment).analyze(repo);
    EXPECT_EQ(analysis.oldRevisions, 1);
    EXPECT_EQ(analysis.keptRevisions, 1);
    EXPECT_EQ(analysis.keptWeights, std::vector<std::string>{weight});
    std::vector<DevCacheMember> expected{{repo + "/snapshots/bbbb", 500}, {stale, measured(stale)}, {oldOnly, measured(oldOnly)}};
    // The revision must come first; the order of the blobs after it is left open, so both lists
    // are sorted from the second element on.
    std::sort(expected.begin() + 1, expected.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    auto removable = analysis.removable;
    std::sort(removable.begin() + 1, removable.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(removable, expected);
    (void)shared;
    (void)small;

    const auto rows = HuggingFaceDetector(environment).detect();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, repo + "/snapshots");
    EXPECT_EQ(rows[0].label, "org/name old revisions");
    EXPECT_EQ(rows[0].note, "1 revision no branch or tag points to, 2 files no kept revision uses. The current revision stays.");
    EXPECT_EQ(rows[0].members.size(), 3u);
    EXPECT_EQ(rows[0].safety, ReclaimSafety::confirm);
    const int64_t old = 500 + measured(stale) + measured(oldOnly);
    EXPECT_EQ(rows[0].sizeBytes, old);
    EXPECT_EQ(rows[1].path, repo);
    EXPECT_EQ(rows[1].label, "org/name");
    // The old parts are taken off the repository's total, so no byte is counted in both rows.
    EXPECT_EQ(rows[1].sizeBytes, 200'000'000 - old);
    // A single kept revision needs no note; with several the row says how many are in use.
    EXPECT_FALSE(rows[1].note);
    EXPECT_EQ(rows[1].weightFiles, std::vector<std::string>{weight});
    EXPECT_EQ(rows[1].cleanCommand, CleanCommand::removeDirectory());
}

// Blobs no revision uses stand at the folder that holds them, not at a
// snapshots folder that may not exist, with or without a kept revision.
TEST_F(HubCache, UnusedBlobsAloneStandAtTheBlobsFolder) {
    struct Case {
        bool keptRevision;
        std::string note;
    };
    for (const auto& [keptRevision, note] : std::vector<Case>{
             {false, "1 file no kept revision uses."},
             {true, "1 file no kept revision uses. The current revision stays."}}) {
        const std::string repo = hub + "/models--org--name";
        // The second round builds the same paths again, so the first must be gone.
        fs::remove_all(hub);
        if (keptRevision) linked(repo, "aaaa", "config.json", "c1");
        const auto stale = repo + "/blobs/stale";
        writeFile(stale, std::string(100, 's'));
        setModified(stale, kTwoDaysAgo);
        // Makes sure the two rounds differ as meant: without a kept revision there is no snapshots
        // folder to point at.
        ASSERT_EQ(fs::exists(repo + "/snapshots"), keptRevision);

        auto environment = env();
        // A total of 1 is less than the unused blob, so nothing remains for a row of the
        // repository itself.
        environment.directorySize = [](const std::string&) -> int64_t { return 1; };
        const auto rows = HuggingFaceDetector(environment).detect();
        ASSERT_EQ(rows.size(), 1u) << keptRevision;
        EXPECT_EQ(rows[0].path, repo + "/blobs");
        EXPECT_TRUE(fs::is_directory(rows[0].path));
        EXPECT_EQ(rows[0].label, "org/name unused files");
        EXPECT_EQ(rows[0].note, note);
        EXPECT_EQ(rows[0].members, (std::vector<DevCacheMember>{{stale, measured(stale)}}));
        EXPECT_EQ(rows[0].sizeBytes, measured(stale));
    }
}

TEST_F(HubCache, WithoutAMatchingRefTheNewestRevisionIsKept) {
    const std::string repo = hub + "/models--x";
    writeFile(repo + "/refs/main", "");  // matches nothing
    // Refs may lie in subfolders. This one names a revision that has no snapshot, so it keeps
    // nothing either.
    writeFile(repo + "/refs/pr/1", "zzzz");
    linked(repo, "aaaa", "f", "b1");
    linked(repo, "bbbb", "f", "b2");
    // The time is set after the links are made, because adding an entry to a folder renews its
    // modification time.
    setModified(repo + "/snapshots/aaaa", kTwoDaysAgo);
    setModified(repo + "/snapshots/bbbb", kAnHourAgo);
    auto analysis = HuggingFaceDetector(env()).analyze(repo);
    ASSERT_FALSE(analysis.removable.empty());
    EXPECT_EQ(analysis.removable[0].path, repo + "/snapshots/aaaa");

    setModified(repo + "/snapshots/bbbb", kTwoDaysAgo);  // equally new: the first wins
    analysis = HuggingFaceDetector(env()).analyze(repo);
    ASSERT_FALSE(analysis.removable.empty());
    EXPECT_EQ(analysis.removable[0].path, repo + "/snapshots/bbbb");
}

TEST_F(HubCache, UnfinishedDownloadsOlderThanADayFormOneRow) {
    const std::string repo = hub + "/models--a--b";
    writeFile(repo + "/refs/main", "r1");
    // Three refs keep three revisions that share one blob, so there are no old parts and the
    // partial downloads stand out alone.
    linked(repo, "r1", "f", "kept", 0, std::string(5000, 'k'));
    linked(repo, "r2", "f", "kept");
    linked(repo, "r3", "f", "kept");
    writeFile(repo + "/refs/v1", "r2");
    writeFile(repo + "/refs/v2", "r3");
    const auto partial = repo + "/blobs/abc.incomplete";
    writeFile(partial, std::string(4000, 'p'));
    setModified(partial, kTwoDaysAgo);
    writeFile(repo + "/blobs/new.incomplete", "n");
    setModified(repo + "/blobs/new.incomplete", kAnHourAgo);

    auto environment = env();
    environment.directorySize = [](const std::string&) -> int64_t { return 1'000'000; };
    const auto rows = HuggingFaceDetector(environment).detect();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, repo);
    EXPECT_EQ(rows[0].note, "3 revisions in use.");
    // The old partial download is taken off the repository, as it is counted in the row for the
    // hub. The one an hour old appears in no member list.
    EXPECT_EQ(rows[0].sizeBytes, 1'000'000 - measured(partial));
    EXPECT_EQ(rows[1].path, hub);
    EXPECT_EQ(rows[1].label, "Unfinished downloads");
    EXPECT_EQ(rows[1].safety, ReclaimSafety::auto_);
    EXPECT_EQ(rows[1].note, "1 partial download untouched for over a day.");
    EXPECT_EQ(rows[1].members, (std::vector<DevCacheMember>{{partial, measured(partial)}}));
}

TEST_F(HubCache, ARepositoryNoBiggerThanItsOldPartsHasNoRowOfItsOwn) {
    const std::string repo = hub + "/models--a";
    writeFile(repo + "/refs/main", "new");
    linked(repo, "new", "f", "b1");
    linked(repo, "old", "f", "b2");
    auto environment = env();
    // Every folder measures 900, so the old snapshot alone uses up the repository's 900, and its
    // blob b2 takes the rest below zero.
    environment.directorySize = [](const std::string&) -> int64_t { return 900; };
    EXPECT_EQ(labels(HuggingFaceDetector(environment).detect()), std::vector<std::string>{"a old revisions"});
}

// The folder counts as a datasets cache when it holds downloads or a name with three underscores
// between two non-empty parts.
TEST_F(HubCache, TheDatasetsCacheNeedsItsLayoutAndMayNotBeTooBroad) {
    const std::string datasets = home + "/.cache/huggingface/datasets";
    for (const auto& [folder, expected] : std::vector<std::pair<std::string, bool>>{
             {"downloads", true}, {"org___set", true}, {"___tmp", false}, {"set___", false}}) {
        // Leaves one entry at a time, so an accepted name from an earlier round cannot vouch for
        // the next.
        fs::remove_all(datasets);
        writeFile(datasets + "/" + folder + "/f", std::string(3000, 'd'));
        const auto rows = HuggingFaceDetector(env()).detect();
        EXPECT_EQ(rows.size(), expected ? 1u : 0u) << folder;
        if (expected && !rows.empty()) {
            EXPECT_EQ(rows[0].path, datasets);
            EXPECT_EQ(rows[0].label, "Datasets cache");
            EXPECT_GT(rows[0].sizeBytes, 0);
        }
    }
    // This makes the home folder itself look like a datasets cache, so what refuses it below is
    // its breadth and not a missing layout.
    writeFile(home + "/downloads/x", "x");
    EXPECT_TRUE(HuggingFaceDetector(env({{"HF_DATASETS_CACHE", "~"}})).detect().empty());
    EXPECT_TRUE(HuggingFaceDetector(env({{"HF_DATASETS_CACHE", "/"}})).detect().empty());
}

TEST_F(HubCache, AnEmptyHubGivesNothing) {
    fs::create_directories(hub);
    EXPECT_TRUE(HuggingFaceDetector(env()).detect().empty());
}

TEST_F(HubCache, LinksOutsideTheBlobsFolderAreIgnored) {
    const std::string repo = hub + "/models--a";
    fs::create_directories(repo + "/snapshots/r");
    fs::create_directories(repo + "/blobs");
    fs::create_symlink(home + "/elsewhere/blob", repo + "/snapshots/r/a");
    // The target is compared after its .. is resolved, so this one counts as lying in blobs.
    // Neither target exists: the path decides, not the file behind it.
    fs::create_symlink(repo + "/blobs/../blobs/b", repo + "/snapshots/r/b");
    EXPECT_EQ(HuggingFaceDetector::blobLinks(repo + "/snapshots/r", repo + "/blobs"), std::set<std::string>{"b"});
}

}  // namespace
}  // namespace velmora
