#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "SecondVolume.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"
#include "Trash/FolderTrashClient.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScopedEnv;
using test::TempDir;
using test::writeFile;

// 2026-03-04 05:06:07 UTC
const auto kWhen = std::chrono::system_clock::from_time_t(1772600767);

// A temporary home with its own XDG data folder, a fixed clock and UTC dates.
struct TrashFixture : ::testing::Test {
    TempDir root;
    ScopedEnv home{"HOME", (root / "home").string()};
    ScopedEnv dataHome{"XDG_DATA_HOME", (root / "data").string()};
    ScopedEnv tz{"TZ", "UTC"};
    // Paths below `volume` count as another mount when set.
    std::optional<std::string> volume;

    TrashFixture() {
        tzset();
        fs::create_directories(root / "home");
    }
    ~TrashFixture() override { tzset(); }

    FreedesktopTrash trash() {
        auto vol = volume;
        std::string top = root.path().string();
        return FreedesktopTrash({FreedesktopTrash::homeTrashPath(), getuid(), [] { return kWhen; },
                                 [vol, top](const std::string& path) -> std::optional<std::string> {
                                     if (vol && path.rfind(*vol + "/", 0) == 0) return *vol;
                                     return top;
                                 }});
    }
    SystemTrashClient client() { return SystemTrashClient(trash()); }
    fs::path homeTrash() const { return root / "data" / "Trash"; }
};

using SystemTrash = TrashFixture;

TEST_F(SystemTrash, MovesIntoTheHomeTrashWithAnInfoFile) {
    auto item = root / "work" / "my report 100%é.txt";
    writeFile(item, "data");
    auto moved = client().recycle({item.string()});
    auto expected = homeTrash() / "files" / "my report 100%é.txt";
    EXPECT_EQ(moved, (std::map<std::string, std::string>{{item.string(), expected.string()}}));
    EXPECT_EQ(readFile(expected), "data");
    EXPECT_FALSE(fs::exists(item));
    auto info = homeTrash() / "info" / "my report 100%é.txt.trashinfo";
    EXPECT_EQ(readFile(info), "[Trash Info]\nPath=" + FreedesktopTrash::percentEncode(item.string()) +
                                  "\nDeletionDate=2026-03-04T05:06:07\n");
    EXPECT_NE(FreedesktopTrash::percentEncode(item.string()).find("/my%20report%20100%25%C3%A9.txt"),
              std::string::npos);
    struct stat infoStat {};
    ASSERT_EQ(stat(info.c_str(), &infoStat), 0);
    EXPECT_EQ(infoStat.st_mode & 0777, 0600u);
}

TEST_F(SystemTrash, ASecondItemOfTheSameNameGetsANewName) {
    writeFile(root / "a" / "notes.txt", "first");
    writeFile(root / "b" / "notes.txt", "second");
    writeFile(root / "c" / "notes.txt", "third");
    writeFile(root / "a" / "Makefile", "m1");
    writeFile(root / "b" / "Makefile", "m2");
    auto c = client();
    auto first = c.recycle({(root / "a" / "notes.txt").string(), (root / "a" / "Makefile").string()});
    auto second = c.recycle({(root / "b" / "notes.txt").string(), (root / "b" / "Makefile").string()});
    // A file of that name left in files/ without its info file is never replaced.
    writeFile(homeTrash() / "files" / "notes.3.txt", "stray");
    auto third = c.recycle({(root / "c" / "notes.txt").string()});
    EXPECT_EQ(second[(root / "b" / "notes.txt").string()], (homeTrash() / "files" / "notes.2.txt").string());
    EXPECT_EQ(second[(root / "b" / "Makefile").string()], (homeTrash() / "files" / "Makefile.2").string());
    EXPECT_EQ(third[(root / "c" / "notes.txt").string()], (homeTrash() / "files" / "notes.4.txt").string());
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes.txt"), "first");
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes.2.txt"), "second");
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes.3.txt"), "stray");
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes.4.txt"), "third");
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / "notes.2.txt.trashinfo"));
    EXPECT_FALSE(fs::exists(homeTrash() / "info" / "notes.3.txt.trashinfo"));
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / "notes.4.txt.trashinfo"));
}

TEST_F(SystemTrash, ALongNameIsShortenedSoItsInfoFileFits) {
    // 250 bytes ending in a two-byte character: only whole characters go.
    const std::string name = std::string(244, 'n') + "\xc3\xa9.jpeg";
    writeFile(root / "long" / name, "data");
    writeFile(homeTrash() / "files" / "placeholder", "");
    const auto moved = client().recycle({(root / "long" / name).string()});
    const std::string stored = fs::path(moved.begin()->second).filename().string();
    EXPECT_EQ(stored, std::string(240, 'n') + ".jpeg");
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / (stored + ".trashinfo")));
    EXPECT_EQ(readFile(moved.begin()->second), "data");
}

TEST_F(SystemTrash, MissingItemsAndDanglingLinksAreMissing) {
    auto gone = (root / "gone").string();
    fs::create_symlink(root / "nowhere", root / "dangling");
    for (const auto& path : {gone, (root / "dangling").string()}) {
        try {
            client().recycle({path});
            FAIL() << path;
        } catch (const TrashError& error) {
            EXPECT_EQ(error, TrashError::fileMissing(path));
            EXPECT_EQ(error.errorDescription(), "File missing: " + path);
        }
    }
    EXPECT_TRUE(fs::is_symlink(root / "dangling"));
    EXPECT_TRUE(client().recycle({}).empty());
}

TEST_F(SystemTrash, ALinkMovesAsTheLinkAndAFolderWhole) {
    writeFile(root / "target.txt", "kept");
    fs::create_symlink(root / "target.txt", root / "link");
    writeFile(root / "proj" / "node_modules" / "x" / "index.js", "js");
    auto moved = client().recycle({(root / "link").string(), (root / "proj" / "node_modules").string()});
    EXPECT_TRUE(fs::is_symlink(homeTrash() / "files" / "link"));
    EXPECT_EQ(readFile(root / "target.txt"), "kept");
    EXPECT_EQ(readFile(homeTrash() / "files" / "node_modules" / "x" / "index.js"), "js");
    // A URL listed twice fails on its second occurrence.
    writeFile(root / "twice", "t");
    EXPECT_THROW(client().recycle({(root / "twice").string(), (root / "twice").string()}), TrashError);
    EXPECT_TRUE(fs::exists(homeTrash() / "files" / "twice"));
}

TEST_F(SystemTrash, OtherVolumesUseTheirTopFolderTrash) {
    volume = (root / "vol").string();
    fs::create_directories(*volume);
    writeFile(root / "vol" / "dir" / "big file", "x");
    auto moved = client().recycle({(root / "vol" / "dir" / "big file").string()});
    std::string own = ".Trash-" + std::to_string(getuid());
    EXPECT_EQ(moved.begin()->second, (root / "vol" / own / "files" / "big file").string());
    // Paths in a volume trash are relative to the volume's top folder.
    EXPECT_EQ(readFile(root / "vol" / own / "info" / "big file.trashinfo"),
              "[Trash Info]\nPath=dir/big%20file\nDeletionDate=2026-03-04T05:06:07\n");
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "big file"));
}

// One flush covers the moves into the home trash and a volume's trash; a
// place whose trash folder is gone (emptied since) is passed over.
TEST_F(SystemTrash, AFlushCoversEveryTrashTheMovesWentTo) {
    volume = (root / "vol").string();
    writeFile(root / "home" / "a", "a");
    writeFile(root / "vol" / "b", "b");
    auto moved = client().recycle({(root / "home" / "a").string(), (root / "vol" / "b").string()});
    std::vector<std::string> places;
    for (const auto& [from, to] : moved) places.push_back(to);
    places.push_back((root / "gone" / "Trash" / "files" / "c").string());
    EXPECT_TRUE(FreedesktopTrash::flush(places));
    EXPECT_TRUE(FreedesktopTrash::flush({}));
    // Both trashes lie on the fixture's one file system: one folder serves
    // for them, the first met; the gone place is passed over.
    const std::string homeInfo = (homeTrash() / "info").string();
    const std::string volumeInfo = (root / "vol" / (".Trash-" + std::to_string(getuid())) / "info").string();
    ASSERT_TRUE(fs::is_directory(volumeInfo));
    EXPECT_EQ(FreedesktopTrash::foldersToFlush(places),
              std::vector<std::string>{std::min(homeInfo, volumeInfo)});
    EXPECT_TRUE(FreedesktopTrash::foldersToFlush({places.back()}).empty());
    EXPECT_TRUE(FreedesktopTrash::foldersToFlush({"/not/a/trash/place"}).empty());
}

TEST_F(SystemTrash, AStickySharedTrashGetsAFolderPerUser) {
    volume = (root / "vol").string();
    fs::create_directories(root / "vol" / ".Trash");
    chmod((root / "vol" / ".Trash").c_str(), 01777);
    writeFile(root / "vol" / "f", "x");
    auto moved = client().recycle({(root / "vol" / "f").string()});
    auto uid = std::to_string(getuid());
    EXPECT_EQ(moved.begin()->second, (root / "vol" / ".Trash" / uid / "files" / "f").string());
    struct stat info {};
    ASSERT_EQ(stat((root / "vol" / ".Trash" / uid).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SystemTrash, ASharedTrashThatIsNotStickyOrIsALinkIsPassedOver) {
    std::string own = ".Trash-" + std::to_string(getuid());
    for (bool asLink : {false, true}) {
        TempDir vol;
        volume = vol.path().string();
        if (asLink) {
            fs::create_directories(vol / "elsewhere");
            chmod((vol / "elsewhere").c_str(), 01777);
            fs::create_symlink(vol / "elsewhere", vol / ".Trash");
        } else {
            fs::create_directories(vol / ".Trash");
            chmod((vol / ".Trash").c_str(), 0777);
        }
        writeFile(vol / "f", "x");
        auto moved = client().recycle({(vol / "f").string()});
        EXPECT_EQ(moved.begin()->second, (vol / own / "files" / "f").string()) << asLink;
        EXPECT_TRUE(fs::is_empty(vol / (asLink ? "elsewhere" : ".Trash")));
    }
}

TEST_F(SystemTrash, AVolumeWithoutAUsableTrashIsRefusedAndNothingIsCopied) {
    volume = (root / "vol").string();
    std::string own = ".Trash-" + std::to_string(getuid());
    fs::create_directories(root / "elsewhere");
    fs::create_directories(root / "vol");
    fs::create_symlink(root / "elsewhere", root / "vol" / own);
    writeFile(root / "vol" / "f", "x");
    try {
        client().recycle({(root / "vol" / "f").string()});
        FAIL();
    } catch (const TrashError& error) {
        EXPECT_EQ(error, TrashError::cannotMove((root / "vol" / "f").string()));
        EXPECT_EQ(error.errorDescription(), "Could not move " + (root / "vol" / "f").string() +
                                                " to Trash: No Trash on the item's own drive.");
    }
    EXPECT_EQ(readFile(root / "vol" / "f"), "x");
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "f"));
}

// A refused move says why, in the words a user knows.
TEST_F(SystemTrash, ARefusedMoveSaysWhy) {
    // What already lies in the Trash is never trashed again: its way back would be lost.
    writeFile(homeTrash() / "files" / "old.txt", "old");
    writeFile(homeTrash() / "info" / "old.txt.trashinfo", "[Trash Info]\nPath=/x/old.txt\n");
    for (const auto& inside : {homeTrash() / "files" / "old.txt", homeTrash() / "files"}) {
        try {
            client().recycle({inside.string()});
            FAIL() << inside;
        } catch (const TrashError& error) {
            EXPECT_EQ(error.errorDescription(),
                      "Could not move " + inside.string() + " to Trash: Is inside the Trash.");
        }
    }
    EXPECT_EQ(readFile(homeTrash() / "files" / "old.txt"), "old");

    const std::vector<std::pair<int, std::string>> reasons{
        {EACCES, "No permission"},           {EPERM, "No permission"},
        {EROFS, "Read-only file system"},    {EBUSY, "Device or resource busy"},
        {ENOSPC, "No space left on device"}, {ENAMETOOLONG, std::strerror(ENAMETOOLONG)}};
    for (const auto& [error, reason] : reasons) {
        EXPECT_EQ(TrashError::reasonFor(error), reason);
        EXPECT_EQ(TrashError::cannotMove("/a", error).errorDescription(),
                  "Could not move /a to Trash: " + reason + ".");
    }
    EXPECT_EQ(TrashError::cannotMove("/a").errorDescription(), "Could not move /a to Trash.");
}

TEST_F(SystemTrash, TrashCliListsWhatWeTrashed) {
    if (access("/usr/bin/trash-list", X_OK) != 0) GTEST_SKIP() << "trash-cli is not installed";
    writeFile(root / "work" / "first file.txt", "1");
    writeFile(root / "work" / "second", "2");
    auto real = SystemTrashClient();  // the live clock and mounts
    real.recycle({(root / "work" / "first file.txt").string(), (root / "work" / "second").string()});
    auto listed = test::runProgram("/usr/bin/trash-list", {});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find(" " + (root / "work" / "first file.txt").string() + "\n"), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find(" " + (root / "work" / "second").string()), std::string::npos) << listed.out;
}

TEST(FolderTrashClient, MovesIntoTheFolderUnderUUIDNames) {
    TempDir root;
    writeFile(root / "a" / "cache", "1");
    writeFile(root / "b" / "cache", "2");
    fs::create_symlink(root / "nowhere", root / "dangling");
    FolderTrashClient client((root / "bin" / "deep").string());
    EXPECT_TRUE(client.recycle({}).empty());
    EXPECT_TRUE(fs::is_directory(root / "bin" / "deep"));
    auto moved = client.recycle(
        {(root / "a" / "cache").string(), (root / "b" / "cache").string(), (root / "dangling").string()});
    ASSERT_EQ(moved.size(), 3u);
    auto first = fs::path(moved[(root / "a" / "cache").string()]);
    auto second = fs::path(moved[(root / "b" / "cache").string()]);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), root / "bin" / "deep");
    EXPECT_EQ(first.filename().string().size(), 36u + 1 + 5);
    EXPECT_EQ(first.filename().string().substr(36), "-cache");
    EXPECT_EQ(first.filename().string()[14], '4');
    EXPECT_EQ(readFile(first), "1");
    EXPECT_EQ(readFile(second), "2");
    EXPECT_TRUE(fs::is_symlink(moved[(root / "dangling").string()]));
    EXPECT_THROW(client.recycle({(root / "a" / "cache").string()}), TrashError);
}

TEST(StubTrashClient, RecordsCallsOrFailsWithTheInjectedError) {
    StubTrashClient stub;
    stub.failureToInject = TrashError::cannotMove("/x");
    EXPECT_THROW(stub.recycle({"/x"}), TrashError);
    EXPECT_THROW(stub.recycle({"/y"}), TrashError);
    EXPECT_TRUE(stub.recycleCalls().empty());
    stub.failureToInject.reset();
    EXPECT_EQ(stub.recycle({"/x", "/y"}), (std::map<std::string, std::string>{{"/x", "/x"}, {"/y", "/y"}}));
    EXPECT_EQ(stub.recycleCalls(), (std::vector<std::vector<std::string>>{{"/x", "/y"}}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(SystemTrash, AFileOnASecondVolumeGoesToThatVolumesTrash) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "dir" / "on volume.bin", "v");
    auto moved = SystemTrashClient().recycle({(volume.path() / "dir" / "on volume.bin").string()});
    auto expected = volume.path() / ".Trash-0" / "files" / "on volume.bin";
    EXPECT_EQ(moved.begin()->second, expected.string());
    EXPECT_EQ(readFile(expected), "v");
    auto info = readFile(volume.path() / ".Trash-0" / "info" / "on volume.bin.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=dir/on%20volume.bin\nDeletionDate=", 0), 0u) << info;
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "on volume.bin"));

    if (access("/usr/bin/trash-list", X_OK) == 0) {
        auto listed = test::runProgram("/usr/bin/trash-list", {});
        EXPECT_NE(listed.out.find(" " + (volume.path() / "dir" / "on volume.bin").string()),
                  std::string::npos)
            << listed.out << listed.err;
    }
}

// Moves into the home trash and into a second volume's trash are flushed
// on each file system: two items in one trash still make one folder.
TEST_F(SystemTrash, AFlushSyncsEachFileSystemOnce) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "v", "v");
    writeFile(root / "home" / "a", "a");
    writeFile(root / "home" / "b", "b");
    std::vector<std::string> places;
    for (const auto& [from, to] :
         SystemTrashClient().recycle({(root / "home" / "a").string(), (volume.path() / "v").string(),
                                      (root / "home" / "b").string()}))
        places.push_back(to);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(FreedesktopTrash::foldersToFlush(places),
              (std::vector<std::string>{(homeTrash() / "info").string(),
                                        (volume.path() / ".Trash-0" / "info").string()}));
    EXPECT_TRUE(FreedesktopTrash::flush(places));
}

// A volume mounted read-only: the move is refused with that reason, and no
// info file is left behind.
TEST_F(SystemTrash, AReadOnlyVolumeIsRefusedWithItsReason) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "item", "stays");
    ASSERT_EQ(mount(nullptr, volume.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const std::string item = (volume.path() / "item").string();
    try {
        SystemTrashClient().recycle({item});
        FAIL() << "moved off a read-only volume";
    } catch (const TrashError& error) {
        EXPECT_EQ(error.errorDescription(), "Could not move " + item + " to Trash: Read-only file system.");
    }
    EXPECT_EQ(readFile(item), "stays");
    mount(nullptr, volume.path().c_str(), nullptr, MS_REMOUNT, nullptr);
}

TEST_F(SystemTrash, ATrashOnAnotherDeviceIsRefusedNeverCopied) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "item", "stays");
    auto item = (volume.path() / "item").string();

    // A mount lookup that points at a folder of the first volume.
    std::string wrong = (root / "first").string();
    fs::create_directories(wrong);
    FreedesktopTrash misled({FreedesktopTrash::homeTrashPath(), getuid(), [] { return kWhen; },
                             [&](const std::string& path) -> std::optional<std::string> {
                                 return path.rfind(volume.path().string(), 0) == 0 ? wrong
                                                                                   : root.path().string();
                             }});
    EXPECT_THROW(SystemTrashClient(misled).recycle({item}), TrashError);
    EXPECT_EQ(readFile(item), "stays");
    EXPECT_FALSE(fs::exists(fs::path(wrong) / ".Trash-0" / "files" / "item"));
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "item"));

    // The volume's own trash place is taken by a plain file: no usable trash.
    writeFile(volume.path() / ".Trash-0", "not a folder");
    EXPECT_THROW(SystemTrashClient().recycle({item}), TrashError);
    EXPECT_EQ(readFile(item), "stays");
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "item"));
}

}  // namespace
}  // namespace velmora
