// What `reclaim` leaves out by where an item really is, not by how its path
// is written: a folder with a drive mounted inside it (a real tmpfs in a
// private mount namespace), a cache folder named through a link into ~/.ssh
// or ~/.velmora, and the user's own folders under the names the desktop gave
// them (a German user-dirs.dirs). Nothing of them reaches the Trash or is
// deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BackgroundProgram.hpp"
#include "ScratchUser.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::ProgramResult;
using test::runProgram;
using test::writeFile;

// A scratch user whose index lies beside the home folder, not in it.
struct RealPlaces : test::ScratchUser {
    RealPlaces() { db = data + "/index/index.sqlite"; }
    void SetUp() override { fs::create_directories(data + "/index"); }

    // The user's environment with the given entries added.
    std::vector<std::string> environmentWith(const std::vector<std::string>& extra) const {
        auto env = environment();
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }
    ProgramResult run(std::vector<std::string> args, const std::vector<std::string>& extra = {}) const {
        args.insert(args.end(), {"--db", db});
        return runProgram(VELMORA_SCAN_BINARY, args, environmentWith(extra));
    }
    bool trashIsEmpty() const {
        const fs::path files = data + "/Trash/files";
        return !fs::exists(files) || fs::is_empty(files);
    }
};

// A Hugging Face repository folder with one revision in use.
void writeHubRepo(const std::string& repo) {
    writeFile(repo + "/refs/main", "r1");
    writeFile(repo + "/blobs/b1", std::string(20000, 'b'));
    fs::create_directories(repo + "/snapshots/r1");
    fs::create_symlink("../../blobs/b1", repo + "/snapshots/r1/model.bin");
}

// HF_HUB_CACHE names a folder through a link to the home folder itself
// (~/old -> ~): the detector's row is written ~/old/<place>/models--x--y,
// while the folder that would move is ~/<place>/models--x--y. It is left out
// by the rule of the place it really is in, and stays where it is.
TEST_F(RealPlaces, ACacheNamedThroughALinkIsJudgedWhereItReallyIs) {
    fs::create_directory_symlink(home, home + "/old");
    struct Case {
        std::string place;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {".ssh", "Your key and keyring store is never reclaimed by Velmora."},
        {".velmora", "Velmora's own index is never reclaimed by Velmora."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const std::string scanId = "S" + std::to_string(&c - cases.data());
        const std::string repo = home + "/" + c.place + "/models--x--y";
        writeHubRepo(repo);
        writeFile(home + "/" + c.place + "/kept.txt", "kept");
        const std::vector<std::string> hub{"HF_HOME=", "HUGGINGFACE_HUB_CACHE=", "XDG_CACHE_HOME=",
                                           "HF_DATASETS_CACHE=", "HF_HUB_CACHE=" + home + "/old/" + c.place};
        ASSERT_EQ(run({"scan", home, "--scan-id", scanId}, hub).exitCode, 0);
        const auto found = run({"dev-caches", "--scan-id", scanId}, hub);
        ASSERT_EQ(found.exitCode, 0) << found.err;
        ASSERT_NE(found.out.find(home + "/old/" + c.place + "/models--x--y"), std::string::npos) << found.out;

        const auto reclaim =
            run({"reclaim", "--scan-id", scanId, "--include", "dev-cache:HuggingFace", "--yes"}, hub);
        EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
        EXPECT_EQ(lines(reclaim.out),
                  (std::vector<std::string>{"Never reclaimed, left out: 1",
                                            "  " + home + "/old/" + c.place + "/models--x--y: " + c.sentence,
                                            "Plan is empty - nothing to reclaim."}))
            << reclaim.out;
        EXPECT_TRUE(fs::exists(repo + "/blobs/b1"));
        EXPECT_TRUE(trashIsEmpty());
    }
}

// The folders user-dirs.dirs names are the home's top-level folders whatever
// their language; one that is the home folder itself ($HOME for the desktop)
// refuses only the home folder, so a project folder is still reclaimed.
TEST_F(RealPlaces, TheUserFoldersOfAGermanDesktopAreNeverReclaimed) {
    writeFile(home + "/.config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
              "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    writeFile(home + "/Dokumente/brief.txt", std::string(3000, 'd'));
    writeFile(home + "/Bilder/foto.jpg", std::string(5000, 'p'));
    writeFile(home + "/Projects/old/build.o", std::string(8000, 'o'));
    const std::vector<std::string> config{"XDG_CONFIG_HOME=" + home + "/.config"};
    ASSERT_EQ(run({"scan", home, "--scan-id", "S"}, config).exitCode, 0);

    const auto reclaim = run({"reclaim", "--scan-id", "S", "--include", "path:" + home + "/Dokumente", "--include",
                              "path:" + home + "/Bilder", "--include", "path:" + home + "/Projects/old", "--yes"},
                             config);
    EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
    const auto shown = lines(reclaim.out);
    ASSERT_GE(shown.size(), 3u) << reclaim.out;
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{
                  "Never reclaimed, left out: 2",
                  "  " + home + "/Dokumente: A top-level folder of your home is never reclaimed by Velmora.",
                  "  " + home + "/Bilder: A top-level folder of your home is never reclaimed by Velmora."}))
        << reclaim.out;
    EXPECT_NE(reclaim.out.find("Reclaimed: "), std::string::npos) << reclaim.out;
    EXPECT_TRUE(fs::exists(home + "/Dokumente/brief.txt"));
    EXPECT_TRUE(fs::exists(home + "/Bilder/foto.jpg"));
    EXPECT_FALSE(fs::exists(home + "/Projects/old"));
    EXPECT_TRUE(fs::exists(data + "/Trash/files/old/build.o"));
}

// ~/holder/mnt is a tmpfs with a file on it. A rename of ~/holder would carry
// the mounted file system into the Trash, where emptying it deletes the other
// volume's files; the folder is left out with its own sentence, in the Trash
// mode and the permanent mode alike, and both volumes keep their files.
TEST_F(RealPlaces, AFolderThatHoldsAMountedDriveIsLeftOut) {
    const std::string holder = home + "/holder";
    writeFile(holder + "/notes.txt", std::string(2000, 'n'));
    fs::create_directories(holder + "/mnt");
    // What each run said (its exit status and output), and what is still
    // there, written by the child in the mount namespace.
    const auto report = [&](const std::string& name) { return data + "/" + name + ".txt"; };
    const auto status = test::inPrivateTmpfs(holder + "/mnt", "1m", [&] {
        writeFile(holder + "/mnt/other-volume.txt", "theirs");
        if (run({"scan", home, "--scan-id", "S"}).exitCode != 0) return 2;
        for (const bool permanent : {false, true}) {
            std::vector<std::string> args{"reclaim", "--scan-id", "S", "--include", "path:" + holder, "--yes"};
            if (permanent) args.push_back("--permanent");
            const auto reclaim = run(args);
            std::ofstream(report(permanent ? "permanent" : "trash")) << reclaim.exitCode << "\n"
                                                                     << reclaim.out << reclaim.err;
        }
        std::ofstream(report("kept"))
            << fs::exists(holder + "/notes.txt") << fs::exists(holder + "/mnt/other-volume.txt");
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    ASSERT_EQ(*status, 0);
    const std::string leftOut = "0\nNever reclaimed, left out: 1\n  " + holder +
                                ": A folder that holds a mounted drive is never reclaimed by Velmora.\n"
                                "Plan is empty - nothing to reclaim.\n";
    EXPECT_EQ(test::readFile(report("trash")), leftOut);
    EXPECT_EQ(test::readFile(report("permanent")), leftOut);
    EXPECT_EQ(test::readFile(report("kept")), "11") << "the holder's file, the mounted drive's file";
    EXPECT_TRUE(trashIsEmpty());
}

}  // namespace
}  // namespace velmora
