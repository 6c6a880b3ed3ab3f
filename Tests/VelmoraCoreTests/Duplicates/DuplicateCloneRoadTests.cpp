// The whole road of a clone replacement on real reflink volumes: a duplicate
// copy planned as a clone, run by the reclaim runner through the clean-command
// executor, becomes a clone of the kept file that looks exactly like the copy
// did; the copy waits in the volume's Trash by name, and Undo brings it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CloneVolume.hpp"
#include "Duplicates/DuplicatePlanner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionList.hpp"
#include "ScanEngine/APFSCloneDetector.hpp"
#include "TestSupport.hpp"
#include "Trash/SystemTrashClient.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::CloneVolume;

test::ProgramResult tool(const std::string& name, const std::vector<std::string>& args) {
    auto result = CloneVolume::run(name, args);
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    return result;
}

std::string cloneRoadRandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(random());
    return data;
}

// rmlint's verdict on two files (0: they share their data), asked so that it
// writes none of its report files into the working folder.
int reflinkVerdict(const std::string& first, const std::string& second) {
    return CloneVolume::run("rmlint", {"-o", "summary:stdout", "--is-reflink", first, second}).exitCode;
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// What a user sees of a file with the usual tools.
std::string looks(const std::string& path) {
    return tool("stat", {"-c", "%A %U %G %s %y", path}).out +
           tool("getfattr", {"-d", "-m", "-", "--absolute-names", path}).out +
           tool("getfacl", {"--absolute-names", path}).out + tool("lsattr", {path}).out;
}

struct Road {
    const char* fileSystem;
    bool preallocated;  // 4 MiB reserved, 1 MiB written
};

class CloneRoad : public ::testing::TestWithParam<Road> {};

INSTANTIATE_TEST_SUITE_P(Volumes, CloneRoad,
                         ::testing::Values(Road{"xfs", false}, Road{"btrfs", false}, Road{"xfs", true}),
                         [](const auto& info) {
                             return std::string(info.param.fileSystem) +
                                    (info.param.preallocated ? "Preallocated" : "");
                         });

TEST_P(CloneRoad, ACopyBecomesACloneAndUndoBringsItBack) {
    CloneVolume volume(GetParam().fileSystem);
    if (volume.skipReason()) GTEST_SKIP() << *volume.skipReason();
    const fs::path folder = volume.root() / "photos";
    fs::create_directories(folder);
    const std::string kept = (folder / "a.bin").string();
    const std::string copy = (folder / "b.bin").string();
    const auto data = cloneRoadRandomBytes(1 << 20, 11);
    if (GetParam().preallocated) {
        for (const auto& path : {kept, copy}) {
            tool("fallocate", {"-l", "4M", path});
            test::writeFile(folder / "data", data);
            tool("dd",
                 {"if=" + (folder / "data").string(), "of=" + path, "conv=notrunc,fsync", "status=none"});
        }
        fs::remove(folder / "data");
    } else {
        test::writeFile(kept, data);
        tool("cp", {"--reflink=never", kept, copy});
    }
    fs::permissions(copy, fs::perms(0640));
    tool("setfattr", {"-n", "user.note", "-v", "holiday", copy});
    tool("setfacl", {"-m", "u:65534:r", copy});
    tool("touch", {"-d", "2022-07-08 09:10:11.987654321", copy});
    tool("chattr", {"+d", copy});
    const auto before = looks(copy);
    const auto copyInode = inodeOf(copy);

    const APFSCloneDetector detector;
    const auto file = [&](const std::string& path) {
        return DuplicateFile::make(path, *detector.factsAtPath(path), {}, {});
    };
    const auto group =
        DuplicateGroup::make("g", fs::file_size(kept),
                             {DuplicateCopy::make({file(kept)}), DuplicateCopy::make({file(copy)})}, true);
    DuplicatePlanner planner(HomeFolder::path(), std::make_shared<SystemOpenFileReader>(), ::getpid(),
                             NeverReclaimedPaths(HomeFolder::path(), "/data/index.sqlite"));
    const auto planned = planner.plan("scan", {group}, {{"g", DuplicateChoice{kept, DuplicateMode::clone}}});
    ASSERT_TRUE(planned.refused.empty()) << planned.refused.front().reason;
    ASSERT_TRUE(planned.plan);
    ASSERT_EQ(planned.plan->items.size(), 1u);
    EXPECT_EQ(planned.plan->items.front().source, ReclaimSource::path("Clone of a.bin"));

    test::TempDir index;
    IndexStore store(index.path() / "index.sqlite");
    auto trash = std::make_shared<SystemTrashClient>();
    auto executor = std::make_shared<CleanCommandExecutor>(trash, nullptr, nullptr);
    ReclaimRunner::Options options;
    options.protection = [] { return ProtectionList{}; };
    ReclaimRunner runner(
        store,
        [executor](const CleanCommand& command, const std::string& url) {
            return executor->execute(command, url);
        },
        trash, std::make_shared<SQLiteUndoLogStore>(store), options);
    auto outcome = runner.execute(*planned.plan);
    ASSERT_EQ(outcome.items.size(), 1u);
    ASSERT_EQ(outcome.items.front().status.kind, ReclaimItemOutcome::Status::Kind::trashed)
        << outcome.items.front().status.reason;

    const auto reflinked = reflinkVerdict(kept, copy);
    if (GetParam().preallocated) {
        // XFS shares no unwritten extent, so rmlint calls no clone of a
        // preallocated file a reflink, not even one cp makes: it must judge
        // ours as it judges cp's, and the written blocks must be shared.
        const std::string byCp = (folder / "cp.bin").string();
        tool("cp", {"--reflink=always", kept, byCp});
        EXPECT_EQ(reflinked, reflinkVerdict(kept, byCp));
        fs::remove(byCp);
        const auto keptFacts = detector.factsAtPath(kept);
        const auto cloneFacts = detector.factsAtPath(copy);
        ASSERT_TRUE(keptFacts && cloneFacts && cloneFacts->cloneID);
        EXPECT_EQ(keptFacts->cloneID, cloneFacts->cloneID);
    } else {
        EXPECT_EQ(reflinked, 0);
    }
    EXPECT_EQ(looks(copy), before);
    EXPECT_NE(inodeOf(copy), copyInode);
    const fs::path trashFolder = volume.root() / ".Trash-0";
    EXPECT_EQ(inodeOf((trashFolder / "files" / "b.bin").string()), copyInode);
    EXPECT_NE(test::readFile(trashFolder / "info" / "b.bin.trashinfo").find("Path=photos/b.bin\n"),
              std::string::npos);
    const auto cloneInode = inodeOf(copy);

    const auto undone = runner.undo(outcome);
    EXPECT_TRUE(undone.result.failed.empty());
    EXPECT_EQ(inodeOf(copy), copyInode);
    EXPECT_FALSE(fs::exists(trashFolder / "info" / "b.bin.trashinfo"));
    bool cloneTrashed = false;
    for (const auto& entry : fs::directory_iterator(trashFolder / "files")) {
        cloneTrashed = cloneTrashed || inodeOf(entry.path().string()) == cloneInode;
    }
    EXPECT_TRUE(cloneTrashed);
}

}  // namespace
}  // namespace velmora
