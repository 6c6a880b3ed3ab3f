// What `reclaim` leaves out by where an item really is, not by how its path
// is written: a folder with a drive mounted inside it (a real tmpfs in a
// private mount namespace), a cache folder named through a link into ~/.ssh
// or ~/.velmora, the user's own folders under the names the desktop gave
// them (a German user-dirs.dirs, an unquoted line), a dotfile manager's
// links that put the keys, the music and the Trash elsewhere, and the
// folders that hold the Trash in use. Nothing of them reaches the Trash or
// is deleted; and a home Trash that cannot be used takes nothing, nor does
// any other Trash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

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

const std::string kKeys = "Your key and keyring store is never reclaimed by Velmora.";
const std::string kPlanIsEmpty = "Plan is empty - nothing to reclaim.";

// A home laid out by a dotfile manager (GNU stow and its kin): ~/.ssh and
// ~/.gnupg are links into ~/dotfiles, ~/Music (the music folder of
// user-dirs.dirs) a link into ~/data/media, and the Trash a link to
// ~/data/Trash, which holds an earlier item. Each is left out where it
// really is, in the preview and in both modes of a run, also a path written
// through ~/.ssh whose link inside leads elsewhere, and so are the folders
// that hold them; everything stays where it is.
TEST_F(RealPlaces, TheDotfileLayoutIsKeptWhereItsLinksLead) {
    const auto linked = [&](const std::string& link, const std::string& target) {
        fs::create_directories(home + "/" + target);
        fs::create_directories(fs::path(home + "/" + link).parent_path());
        fs::create_directory_symlink(home + "/" + target, home + "/" + link);
    };
    linked(".ssh", "dotfiles/ssh");
    linked(".gnupg", "dotfiles/gnupg");
    linked("Music", "data/media/Music");
    linked(".local/share/Trash", "data/Trash");
    linked("dotfiles/ssh/out", "elsewhere");
    const std::vector<std::string> kept{home + "/dotfiles/ssh/id_ed25519",
                                        home + "/dotfiles/gnupg/pubring.kbx",
                                        home + "/data/media/Music/song.mp3",
                                        home + "/data/Trash/files/old.bin", home + "/elsewhere/note.txt"};
    for (const auto& file : kept) writeFile(file, std::string(4000, 'k'));
    writeFile(home + "/data/Trash/info/old.bin.trashinfo",
              "[Trash Info]\nPath=" + home + "/old.bin\nDeletionDate=2026-01-02T03:04:05\n");
    writeFile(home + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    const std::vector<std::string> xdg{"XDG_CONFIG_HOME=" + home + "/.config",
                                       "XDG_DATA_HOME=" + home + "/.local/share"};
    ASSERT_EQ(run({"scan", home, "--scan-id", "S"}, xdg).exitCode, 0);

    const auto preview =
        run({"preview", "--scan-id", "S", "--include", "path:" + home + "/.ssh/id_ed25519", "--include",
             "path:" + home + "/dotfiles/gnupg", "--include", "path:" + home + "/data/media/Music",
             "--include", "path:" + home + "/data/Trash", "--include", "path:" + home + "/.ssh/out/note.txt"},
            xdg);
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    const auto shown = lines(preview.out);
    ASSERT_GE(shown.size(), 6u) << preview.out;
    EXPECT_EQ(shown[1], "Items:   0");
    EXPECT_EQ(std::vector<std::string>(shown.end() - 6, shown.end()),
              (std::vector<std::string>{
                  "Never reclaimed, left out: 5", "  " + home + "/dotfiles/ssh/id_ed25519: " + kKeys,
                  "  " + home + "/elsewhere/note.txt: " + kKeys, "  " + home + "/dotfiles/gnupg: " + kKeys,
                  "  " + home + "/data/media/Music: One of your user folders is never reclaimed by Velmora.",
                  "  " + home + "/data/Trash: What is in the Trash is never reclaimed by Velmora."}))
        << preview.out;

    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent ? "permanent" : "trash");
        std::vector<std::string> args{"reclaim",
                                      "--scan-id",
                                      "S",
                                      "--include",
                                      "path:" + home + "/dotfiles",
                                      "--include",
                                      "path:" + home + "/data",
                                      "--yes"};
        if (permanent) args.insert(args.end(), {"--permanent", "--yes-destructive"});
        const auto reclaim = run(args, xdg);
        EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
        EXPECT_EQ(lines(reclaim.out),
                  (std::vector<std::string>{
                      "Never reclaimed, left out: 2",
                      "  " + home +
                          "/dotfiles: A folder that holds your key and keyring store is never "
                          "reclaimed by Velmora.",
                      "  " + home +
                          "/data: A folder that holds one of your user folders is never reclaimed "
                          "by Velmora.",
                      kPlanIsEmpty}))
            << reclaim.out;
    }
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::directory_iterator(home + "/data/Trash/files")->path().filename(), "old.bin");
}

// XDG_DATA_HOME puts the Trash inside a project, ~/proj/data/Trash: the
// project and its data folder hold the Trash, and are left out in both
// modes; the Trash keeps its items.
TEST_F(RealPlaces, AFolderThatHoldsTheTrashIsLeftOut) {
    writeFile(home + "/proj/data/Trash/files/old.bin", std::string(4000, 't'));
    writeFile(home + "/proj/data/Trash/info/old.bin.trashinfo",
              "[Trash Info]\nPath=" + home + "/old.bin\nDeletionDate=2026-01-02T03:04:05\n");
    writeFile(home + "/proj/src/main.c", std::string(4000, 'c'));
    const std::vector<std::string> xdg{"XDG_DATA_HOME=" + home + "/proj/data"};
    ASSERT_EQ(run({"scan", home, "--scan-id", "S"}, xdg).exitCode, 0);
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent ? "permanent" : "trash");
        for (const std::string folder : {"/proj", "/proj/data"}) {
            std::vector<std::string> args{"reclaim", "--scan-id", "S", "--include", "path:" + home + folder,
                                          "--yes"};
            if (permanent) args.insert(args.end(), {"--permanent", "--yes-destructive"});
            const auto reclaim = run(args, xdg);
            EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
            EXPECT_EQ(
                lines(reclaim.out),
                (std::vector<std::string>{
                    "Never reclaimed, left out: 1",
                    "  " + home + folder + ": A folder that holds the Trash is never reclaimed by Velmora.",
                    kPlanIsEmpty}))
                << reclaim.out;
        }
    }
    EXPECT_TRUE(fs::exists(home + "/proj/data/Trash/files/old.bin"));
    EXPECT_TRUE(fs::exists(home + "/proj/data/Trash/info/old.bin.trashinfo"));
    EXPECT_TRUE(fs::exists(home + "/proj/src/main.c"));
}

// user-dirs.dirs as xdg-user-dir reads it: an unquoted line names the music
// folder as a quoted one does, so the folders that hold it are left out.
TEST_F(RealPlaces, AnUnquotedLineOfUserDirsNamesAUserFolder) {
    writeFile(home + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=$HOME/a/b/Music\n");
    writeFile(home + "/a/b/Music/song.ogg", std::string(4000, 'm'));
    const std::vector<std::string> config{"XDG_CONFIG_HOME=" + home + "/.config"};
    ASSERT_EQ(run({"scan", home, "--scan-id", "S"}, config).exitCode, 0);
    const auto reclaim =
        run({"reclaim", "--scan-id", "S", "--include", "path:" + home + "/a/b", "--yes"}, config);
    EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_EQ(lines(reclaim.out),
              (std::vector<std::string>{"Never reclaimed, left out: 1",
                                        "  " + home +
                                            "/a/b: A folder that holds one of your user folders is never "
                                            "reclaimed by Velmora.",
                                        kPlanIsEmpty}))
        << reclaim.out;
    EXPECT_TRUE(fs::exists(home + "/a/b/Music/song.ogg"));
}

// The home folder is a volume of its own (a tmpfs in a private mount
// namespace) and its Trash cannot be used: a link where files/ or info/
// should be, or a Trash that is a link leading nowhere. A run of a home
// file moves nothing and says why in one sentence; the file goes to no
// other Trash (the volume's own .Trash-<uid> at its top is never made).
TEST_F(RealPlaces, AHomeTrashThatCannotBeUsedTakesNothingAndNoOtherTrashDoes) {
    const std::string trash = home + "/.local/share/Trash";
    const std::string topTrash = home + "/.Trash-" + std::to_string(::getuid());
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string why;
    };
    const std::vector<Case> cases{
        {"files",
         [&] {
             fs::create_directories(trash + "/info");
             fs::create_directory_symlink(home + "/elsewhere", trash + "/files");
         },
         trash + "/files is a symbolic link"},
        {"info",
         [&] {
             fs::create_directories(trash + "/files");
             fs::create_directory_symlink(home + "/elsewhere", trash + "/info");
         },
         trash + "/info is a symbolic link"},
        {"dangling",
         [&] {
             fs::create_directories(home + "/.local/share");
             fs::create_directory_symlink(home + "/unmounted/Trash", trash);
         },
         trash + " is a symbolic link that leads nowhere"},
    };
    const auto report = [&](const std::string& name) { return data + "/" + name + ".txt"; };
    const std::vector<std::string> xdg{"XDG_DATA_HOME=" + home + "/.local/share"};
    const auto status = test::inPrivateTmpfs(home, "4m", [&] {
        for (const auto& c : cases) {
            fs::remove_all(trash);
            fs::create_directories(home + "/elsewhere");
            c.make();
            writeFile(home + "/proj/a.bin", std::string(3000, 'a'));
            const std::string scanId = "S-" + c.name;
            if (run({"scan", home, "--scan-id", scanId}, xdg).exitCode != 0) return 2;
            const auto reclaim = run(
                {"reclaim", "--scan-id", scanId, "--include", "path:" + home + "/proj/a.bin", "--yes"}, xdg);
            std::ofstream(report(c.name)) << reclaim.exitCode << "\n"
                                          << reclaim.err << fs::exists(home + "/proj/a.bin")
                                          << fs::exists(topTrash) << fs::is_empty(home + "/elsewhere");
        }
        return 0;
    });
    if (!status) GTEST_SKIP() << test::noPrivateMountNamespace;
    ASSERT_EQ(*status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::readFile(report(c.name)),
                  "1\nerror: Your Trash folder cannot be used: " + c.why + ".\n101");
    }
}

}  // namespace
}  // namespace velmora
