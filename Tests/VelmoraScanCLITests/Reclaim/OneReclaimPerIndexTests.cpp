// One reclaim at a time on an index, across processes: while this test holds
// the lock file beside the index (as another program's run would),
// `velmora-scan reclaim` says so, exits 1 and moves nothing, in the Trash
// mode and the permanent mode, whichever name of the index it is given;
// once the lock is free the same command runs.
// A folder that holds a user folder further down is left out of the plan in
// both modes.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/FileLock.hpp"
#include "ScratchUser.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::writeFile;

// The answers of a Trash run and of a permanent one.
const std::vector<std::vector<std::string>> kTrashAndPermanentAnswers{
    {"--yes"}, {"--permanent", "--yes", "--yes-destructive"}};

struct OneReclaimPerIndex : test::ScratchUser {
    std::string old = home + "/Projects/old";

    OneReclaimPerIndex() { db = data + "/index/index.sqlite"; }
    void SetUp() override {
        fs::create_directories(data + "/index");
        writeFile(old + "/build/app.o", std::string(20000, 'o'));
        writeFile(home + "/a/b/Music/song.ogg", std::string(3000, 'm'));
        writeFile(home + "/a/b/notes.txt", "notes");
        writeFile(home + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/a/b/Music\"\n");
        const auto scan = velmora({"scan", home, "--scan-id", "S"});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }
    test::ProgramResult velmoraWithConfig(std::vector<std::string> args) const {
        args.insert(args.end(), {"--db", db});
        auto env = environment();
        env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
        return test::runProgram(VELMORA_SCAN_BINARY, args, env);
    }
    bool trashIsEmpty() const {
        const fs::path files = data + "/Trash/files";
        return !fs::exists(files) || fs::is_empty(files);
    }
};

TEST_F(OneReclaimPerIndex, ASecondReclaimSaysSoAndMovesNothing) {
    {
        const FileLock held(db + ".reclaim.lock");
        for (const auto& mode : kTrashAndPermanentAnswers) {
            SCOPED_TRACE(mode.front());
            std::vector<std::string> args{"reclaim", "--scan-id", "S", "--include", "path:" + old};
            args.insert(args.end(), mode.begin(), mode.end());
            const auto reclaim = velmora(args);
            EXPECT_EQ(reclaim.exitCode, 1) << reclaim.out;
            EXPECT_EQ(reclaim.err,
                      "error: Another reclaim is running on this index; try again when it ends.\n");
            EXPECT_TRUE(fs::exists(old + "/build/app.o"));
            EXPECT_TRUE(trashIsEmpty());
        }
        EXPECT_EQ(velmora({"history"}).out, "No reclaim history.\n");
    }
    const auto reclaim = velmora({"reclaim", "--scan-id", "S", "--include", "path:" + old, "--yes"});
    EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(trashIsEmpty());
}

// A `--db` that names a link to the index, or leads through a linked
// folder, finds the index's own lock: a run holding it keeps them out.
TEST_F(OneReclaimPerIndex, AnotherNameOfTheIndexFindsTheSameLock) {
    fs::create_symlink(db, data + "/link.sqlite");
    fs::create_directory_symlink(data + "/index", data + "/linked-index");
    const FileLock held(db + ".reclaim.lock");
    for (const std::string& name : {data + "/link.sqlite", data + "/linked-index/index.sqlite"}) {
        SCOPED_TRACE(name);
        const auto reclaim = test::runProgram(
            VELMORA_SCAN_BINARY,
            {"reclaim", "--scan-id", "S", "--include", "path:" + old, "--yes", "--db", name}, environment());
        EXPECT_EQ(reclaim.exitCode, 1) << reclaim.out;
        EXPECT_EQ(reclaim.err, "error: Another reclaim is running on this index; try again when it ends.\n");
        EXPECT_TRUE(fs::exists(old + "/build/app.o"));
        EXPECT_TRUE(trashIsEmpty());
    }
    EXPECT_FALSE(fs::exists(data + "/link.sqlite.reclaim.lock"));
}

// XDG_MUSIC_DIR is ~/a/b/Music: ~/a/b and ~/a hold it and are left out of
// the plan in both modes, with their sentence; Music and its neighbour stay.
TEST_F(OneReclaimPerIndex, AFolderThatHoldsAUserFolderIsLeftOutInBothModes) {
    const std::string sentence =
        "A folder that holds one of your user folders is never reclaimed by Velmora.";
    for (const auto& mode : kTrashAndPermanentAnswers) {
        SCOPED_TRACE(mode.front());
        std::vector<std::string> args{"reclaim", "--scan-id", "S", "--include", "path:" + home + "/a/b"};
        args.insert(args.end(), mode.begin(), mode.end());
        const auto reclaim = velmoraWithConfig(args);
        EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
        EXPECT_EQ(lines(reclaim.out),
                  (std::vector<std::string>{"Never reclaimed, left out: 1", "  " + home + "/a/b: " + sentence,
                                            "Plan is empty - nothing to reclaim."}))
            << reclaim.out;
    }
    EXPECT_TRUE(fs::exists(home + "/a/b/Music/song.ogg"));
    EXPECT_TRUE(fs::exists(home + "/a/b/notes.txt"));
    EXPECT_TRUE(trashIsEmpty());
}

}  // namespace
}  // namespace velmora
