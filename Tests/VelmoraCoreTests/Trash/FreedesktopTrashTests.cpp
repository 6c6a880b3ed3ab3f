/*
 * Exercises moves into the desktop's trash with real files in temporary folders and compares what
 * ends up in files/ and info/, the returned places and the error sentences. A fixture points HOME
 * and XDG_DATA_HOME below a temporary root and fixes the clock, so its results can be compared as
 * exact text. Single moves go through recycle(), while batches run in the order stage(),
 * syncInfo(), move(), syncMoves(). Another volume is either pretended through the mount lookup, or
 * really mounted in the tests that need root. A recorder in place of the file-system calls proves
 * the order and number of syncs and renames.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "Platform/MountPoint.hpp"
#include "RecordingFileSystemCalls.hpp"
#include "SecondVolume.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"
#include "Trash/FolderTrashClient.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashError.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/TrashUnusableError.hpp"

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
    // Declared first because the initialisers below build their paths from it, and members are
    // initialised in the order of declaration.
    TempDir root;
    ScopedEnv home{"HOME", (root / "home").string()};
    ScopedEnv dataHome{"XDG_DATA_HOME", (root / "data").string()};
    ScopedEnv tz{"TZ", "UTC"};
    // Paths below `volume` count as another mount when set.
    std::optional<std::string> volume;
    // The file-system calls of the moves: the system's, or a recording when set.
    std::vector<test::FileSystemCall> log;
    // Null means the moves use the system's own calls. trash() reads this pointer when it is
    // called, so a test must assign it before it builds a client or a batch; a later assignment
    // does not reach an object already built. The recorder is given log, which is declared earlier
    // and so is destroyed after this pointer.
    std::shared_ptr<test::RecordingFileSystemCalls> calls;

    TrashFixture() {
        // The C library takes the time zone from TZ when tzset() runs. The member initialisers
        // have set TZ to UTC by now, so the local-time DeletionDate in the info files matches the
        // fixed text the tests expect.
        tzset();
        fs::create_directories(root / "home");
    }
    ~TrashFixture() override { tzset(); }

    // Builds a new trash from the fixture's present settings, so two trashes made in one test have
    // only the disk and the recorder in common.
    FreedesktopTrash trash() {
        // The lookup keeps copies of both strings. It therefore works after this method has
        // returned, and a test that changes the volume later must ask for a new trash.
        auto vol = volume;
        std::string top = root.path().string();
        FreedesktopTrash::Services services{
            FreedesktopTrash::homeTrashPath(), getuid(), [] { return kWhen; },
            [vol, top](const std::string& path) -> std::optional<std::string> {
                // The slash makes this a test for paths below the folder. With the volume /t/vol,
                // /t/vol/b belongs to /t/vol, while /t/volume/b and /t/vol itself belong to the
                // top folder /t.
                if (vol && path.rfind(*vol + "/", 0) == 0) return *vol;
                return top;
            }};
        if (calls) services.calls = calls;
        return FreedesktopTrash(std::move(services));
    }
    SystemTrashClient client() { return SystemTrashClient(trash()); }
    // Where the trash must be for the XDG_DATA_HOME set above. It is written out here, not taken
    // from homeTrashPath(), so the tests also check that the variable is honoured.
    fs::path homeTrash() const { return root / "data" / "Trash"; }
};

using SystemTrash = TrashFixture;

// Fills in only the path and the name; the listing tests need no other field, so the rest keep
// their defaults.
MountedVolume volumeAt(const fs::path& path) {
    MountedVolume volume;
    volume.path = path.string();
    volume.name = "Volume";
    return volume;
}

TEST_F(SystemTrash, MovesIntoTheHomeTrashWithAnInfoFile) {
    auto item = root / "work" / "my report 100%é.txt";
    writeFile(item, "data");
    auto moved = client().recycle({item.string()});
    auto expected = homeTrash() / "files" / "my report 100%é.txt";
    EXPECT_EQ(moved, (std::map<std::string, std::string>{{item.string(), expected.string()}}));
    EXPECT_EQ(readFile(expected), "data");
    EXPECT_FALSE(fs::exists(item));
    auto info = homeTrash() / "info" / "my report 100%é.txt.trashinfo";
    // The expected text uses percentEncode() itself, so this comparison alone could not notice a
    // wrong encoding. The next check spells out the encoded name for that reason.
    EXPECT_EQ(readFile(info), "[Trash Info]\nPath=" + FreedesktopTrash::percentEncode(item.string()) +
                                  "\nDeletionDate=2026-03-04T05:06:07\n");
    // Slashes stay as they are, a space becomes %20, the percent sign itself becomes %25, and é
    // becomes its two UTF-8 bytes, %C3%A9. If the percent sign were left alone, decoding the path
    // would not give back the old name.
    EXPECT_NE(FreedesktopTrash::percentEncode(item.string()).find("/my%20report%20100%25%C3%A9.txt"),
              std::string::npos);
    struct stat infoStat {};
    ASSERT_EQ(stat(info.c_str(), &infoStat), 0);
    // The info file tells where the item came from, so only its owner may read it, whatever the
    // mode of the item.
    EXPECT_EQ(infoStat.st_mode & 0777, 0600u);
}

// The number goes before the extension, or at the end when there is none: notes.txt becomes
// notes.2.txt and Makefile becomes Makefile.2. A name counts as taken if it exists in files/ or
// has an info file, so the third notes.txt skips 2, which is in use, and 3, which is only a stray
// file, and lands on 4.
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
    // The number that was passed over must not keep an info file, or the stray file would look
    // like an item trashed from c/notes.txt.
    EXPECT_FALSE(fs::exists(homeTrash() / "info" / "notes.3.txt.trashinfo"));
    EXPECT_TRUE(fs::exists(homeTrash() / "info" / "notes.4.txt.trashinfo"));
}

// The info file's name is the stored name plus .trashinfo, and it has to fit the usual limit of
// 255 bytes. With 10 bytes for .trashinfo and 5 for .jpeg, 240 are left for the stem. The cut
// comes before the two-byte character, which goes as a whole, and the extension is kept.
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

// A link whose target does not exist is reported like a path that does not exist, and the link
// stays in place. FolderTrashClient differs here: it moves such a link.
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
    // is_symlink() looks at the link itself, where exists() would follow it and say false even for
    // a link that was left alone.
    EXPECT_TRUE(fs::is_symlink(root / "dangling"));
    // An empty list is no error: it gives an empty map.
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
    // The first occurrence moves, and the second then finds nothing at that path and throws. The
    // throw does not bring the first one back, so the caller gets no map although the file is
    // already in the trash.
    EXPECT_THROW(client().recycle({(root / "twice").string(), (root / "twice").string()}), TrashError);
    EXPECT_TRUE(fs::exists(homeTrash() / "files" / "twice"));
}

// The volume is pretended: its folder is on the same file system as the home trash, and only the
// mount lookup tells them apart. This shows that the trash is chosen by the mount point the lookup
// gives.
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

// One move: its info file's data and its folder's entry are synced before
// the item is renamed, so a power cut cannot leave it without its name.
// A single move (duplicates, restores) orders its calls as a batch does:
// the info file and its folder synced before the rename, the rename synced
// after it.
TEST_F(SystemTrash, AMoveSyncsItsInfoFileBeforeTheRenameAndTheRenameAfter) {
    writeFile(root / "work" / "x", "x");
    const auto info = (homeTrash() / "info" / "x.trashinfo").string();
    calls = std::make_shared<test::RecordingFileSystemCalls>(log);
    client().recycle({(root / "work" / "x").string()});
    // The whole list is compared, so an extra call fails the test as well as a missing or
    // misplaced one. A single move syncs its one info file with fdatasync; a batch uses syncfs for
    // that step.
    EXPECT_EQ(calls->lines(),
              (std::vector<std::string>{"create " + info, "write " + info, "fdatasync " + info,
                                        "fsync " + (homeTrash() / "info").string(),
                                        "rename " + (root / "work" / "x").string() + " -> " +
                                            (homeTrash() / "files" / "x").string(),
                                        "syncfs " + (homeTrash() / "files").string()}));
}

// A batch into the home trash and a volume's trash (one file system here):
// one syncfs and an fsync of each info folder before any rename, one
// syncfs after them; the items land where staging said.
TEST_F(SystemTrash, ABatchSyncsItsFileSystemOnceBeforeAndOnceAfterItsRenames) {
    volume = (root / "vol").string();
    writeFile(root / "home" / "a", "a");
    writeFile(root / "vol" / "b", "b");
    writeFile(root / "home" / "c", "c");
    calls = std::make_shared<test::RecordingFileSystemCalls>(log);
    FreedesktopTrashBatch batch(trash());
    std::vector<std::string> places;
    // The first and third items go to the home trash and the second to the volume's own. The two
    // trashes alternate, so the syncs must be grouped by file system and folder and not made
    // whenever the trash changes.
    for (const char* path : {"home/a", "vol/b", "home/c"})
        places.push_back(batch.stage((root / path).string()));
    EXPECT_EQ(batch.size(), 3u);
    batch.syncInfo();
    const auto outcomes = batch.move();
    batch.syncMoves();
    ASSERT_EQ(outcomes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(outcomes[i].error);
        EXPECT_EQ(outcomes[i].place, places[i]);
        EXPECT_TRUE(fs::exists(places[i]));
    }
    // move() empties the batch, so the same items cannot be moved or withdrawn a second time.
    EXPECT_EQ(batch.size(), 0u);
    std::vector<std::string> kinds;
    for (const auto& line : calls->lines()) {
        // The kind is the first word of a recorded line. Creates and writes are left out and equal
        // neighbours are folded, so syncfs, fsync, fsync, rename, rename, rename, syncfs becomes
        // four entries. This checks the order of the phases and leaves the order within a phase
        // free; the counts below check the numbers.
        const std::string kind = line.substr(0, line.find(' '));
        if (kind != "create" && kind != "write" && (kinds.empty() || kinds.back() != kind))
            kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"syncfs", "fsync", "rename", "syncfs"}));
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::fileSystemSync), 2u);
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::folderSync), 2u);
    // The one syncfs before the renames also covers the data of the three info files, so none
    // needs an fdatasync of its own.
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::dataSync), 0u);
}

// A batch whose info files cannot be synced is withdrawn: no info file is
// left and the items stay; one that goes unfinished withdraws itself; an
// item gone before staging is missing.
TEST_F(SystemTrash, AWithdrawnBatchLeavesNoInfoFile) {
    writeFile(root / "work" / "a", "a");
    writeFile(root / "work" / "b", "b");
    calls = std::make_shared<test::RecordingFileSystemCalls>(log);
    {
        // The inner block ends the batch's life before the last checks. The second item is synced
        // but never moved, so its info file can only be gone afterwards if the destructor
        // withdraws it.
        FreedesktopTrashBatch batch(trash());
        batch.stage((root / "work" / "a").string());
        // Makes the next syncfs fail. That is the one in syncInfo(), by which time the info file
        // has been created, so withdraw() has something to remove.
        calls->failNext(test::FileSystemCall::Kind::fileSystemSync);
        EXPECT_THROW(batch.syncInfo(), std::system_error);
        batch.withdraw();
        EXPECT_TRUE(fs::is_empty(homeTrash() / "info"));
        // Staging writes nothing: the info file waits for syncInfo().
        batch.stage((root / "work" / "b").string());
        EXPECT_TRUE(fs::is_empty(homeTrash() / "info"));
        batch.syncInfo();
        EXPECT_FALSE(fs::is_empty(homeTrash() / "info"));
        // A failed stage() throws at once and adds nothing, while the item staged before it
        // remains in the batch.
        EXPECT_THROW(batch.stage((root / "work" / "gone").string()), TrashError);
    }
    EXPECT_TRUE(fs::is_empty(homeTrash() / "info"));
    EXPECT_TRUE(fs::is_empty(homeTrash() / "files"));
    EXPECT_EQ(readFile(root / "work" / "a"), "a");
    EXPECT_EQ(readFile(root / "work" / "b"), "b");
    // The files stayed because no rename was tried, not because they were moved and brought back.
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::rename), 0u);
}

// A name taken in files/ or info/ between staging and the writing of the
// info files (the caller has recorded that place by then): the item does
// not move and takes no other name, what took the name is left as it is,
// and the other items of the batch move.
TEST_F(SystemTrash, ANameTakenBeforeTheInfoFileIsWrittenLeavesTheItemWhereItIs) {
    struct Case {
        const char* name;
        fs::path taken;
    };
    const std::vector<Case> cases{{"in info/", homeTrash() / "info" / "notes.txt.trashinfo"},
                                  {"in files/", homeTrash() / "files" / "notes.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds start without a trash, so the name notes.txt is free when it is staged and
        // the place returned is the same each time.
        fs::remove_all(homeTrash());
        writeFile(root / "work" / "notes.txt", "mine");
        writeFile(root / "work" / "other", "other");
        FreedesktopTrashBatch batch(trash());
        EXPECT_EQ(batch.stage((root / "work" / "notes.txt").string()),
                  (homeTrash() / "files" / "notes.txt").string());
        batch.stage((root / "work" / "other").string());
        // Takes the name after stage() has promised it and before syncInfo() writes the info
        // files, which is the gap this test is about.
        writeFile(c.taken, "another program's");
        // One item that cannot have its place does not make syncInfo() throw. Its failure is kept
        // and comes back from move() as that item's outcome, so the rest of the batch can go on.
        batch.syncInfo();
        const auto outcomes = batch.move();
        batch.syncMoves();
        ASSERT_EQ(outcomes.size(), 2u);
        ASSERT_TRUE(outcomes[0].error);
        // An outcome carries its error as an exception pointer, and rethrowing it is how its type
        // can be checked.
        EXPECT_THROW(std::rethrow_exception(outcomes[0].error), TrashError);
        EXPECT_TRUE(outcomes[0].place.empty());
        EXPECT_FALSE(outcomes[1].error);
        EXPECT_EQ(readFile(root / "work" / "notes.txt"), "mine");
        EXPECT_EQ(readFile(c.taken), "another program's");
        EXPECT_EQ(readFile(homeTrash() / "files" / "other"), "other");
        std::set<std::string> info;
        for (const auto& entry : fs::directory_iterator(homeTrash() / "info"))
            info.insert(entry.path().filename().string());
        // When the name was taken in info/, the other program's info file must still be there
        // beside the one of the item that moved. When it was taken in files/, no info file for
        // notes.txt may remain, since it would describe a file that did not come from work/.
        const std::set<std::string> left =
            c.taken.parent_path().filename() == "info"
                ? std::set<std::string>{"notes.txt.trashinfo", "other.trashinfo"}
                : std::set<std::string>{"other.trashinfo"};
        EXPECT_EQ(info, left);
    }
}

// A name in files/ taken between writing the info file and the rename: the
// record names that place, so the item is not traded to another name (whose
// info file no record would name): it stays, its info file goes, and the
// other program's file is untouched.
TEST_F(SystemTrash, ANameTakenBeforeTheRenameIsNotTradedForAnother) {
    writeFile(root / "work" / "notes.txt", "mine");
    calls = std::make_shared<test::RecordingFileSystemCalls>(log);
    FreedesktopTrashBatch batch(trash());
    EXPECT_EQ(batch.stage((root / "work" / "notes.txt").string()),
              (homeTrash() / "files" / "notes.txt").string());
    // The info file exists from here on, unlike in the test before. The failed move therefore has
    // to remove it as well as leave the item alone.
    batch.syncInfo();
    writeFile(homeTrash() / "files" / "notes.txt", "another program's");
    const auto outcomes = batch.move();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].place.empty());
    ASSERT_TRUE(outcomes[0].error);
    EXPECT_THROW(std::rethrow_exception(outcomes[0].error), TrashError);
    EXPECT_EQ(readFile(root / "work" / "notes.txt"), "mine");
    EXPECT_EQ(readFile(homeTrash() / "files" / "notes.txt"), "another program's");
    EXPECT_TRUE(fs::is_empty(homeTrash() / "info"));
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "notes.2.txt"));
    // The disk shows only the end state. The recorded calls also show that no info file or rename
    // under the next free name was tried and then undone.
    for (const auto& line : calls->lines()) EXPECT_EQ(line.find("notes.2.txt"), std::string::npos) << line;
}

TEST_F(SystemTrash, AStickySharedTrashGetsAFolderPerUser) {
    volume = (root / "vol").string();
    fs::create_directories(root / "vol" / ".Trash");
    // The mode is set with chmod() because the umask would take bits away from a folder's mode at
    // creation. The sticky bit lets users share the folder without removing or renaming each
    // other's entries.
    chmod((root / "vol" / ".Trash").c_str(), 01777);
    writeFile(root / "vol" / "f", "x");
    auto moved = client().recycle({(root / "vol" / "f").string()});
    auto uid = std::to_string(getuid());
    EXPECT_EQ(moved.begin()->second, (root / "vol" / ".Trash" / uid / "files" / "f").string());
    struct stat info {};
    ASSERT_EQ(stat((root / "vol" / ".Trash" / uid).c_str(), &info), 0);
    // The user's folder inside the shared one is closed to other users, although its parent is
    // open to everyone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Without the sticky bit other users could rename or remove the user's folder, and a link could
// lead the item somewhere else. In both cases the move falls back to .Trash-<uid> and leaves the
// folder it passed over empty.
TEST_F(SystemTrash, ASharedTrashThatIsNotStickyOrIsALinkIsPassedOver) {
    std::string own = ".Trash-" + std::to_string(getuid());
    for (bool asLink : {false, true}) {
        // A new folder for each round keeps the .Trash-<uid> made in the first round out of the
        // second.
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

// Moving and listing choose a volume's trash by one rule: the shared
// .Trash/<uid> when .Trash is a sticky folder and no link, else .Trash-<uid>
// (made when missing); a folder that is a link is never used. Each case
// checks where a move goes and which trashes the listing reads before and
// after it, so the two can never choose apart.
TEST_F(SystemTrash, MovesAndListingsChooseAVolumesTrashByOneRule) {
    const std::string user = std::to_string(getuid()), own = ".Trash-" + user, shared = ".Trash/" + user;
    const auto sticky = [](const fs::path& folder) {
        // An ASSERT inside a lambda returns only from the lambda. A failed chmod is still recorded
        // as a failure of the test, but the case goes on.
        fs::create_directories(folder);
        ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    };
    // One arrangement of a volume, with the results expected from it. Trashes are named relative
    // to the volume, such as .Trash/1000 for user 1000, because the volume's path is new for each
    // case.
    struct Case {
        const char* name;
        std::function<void(const fs::path& volume)> arrange;
        std::optional<std::string> movedTo;  // the trash below the volume; nothing: refused
        std::vector<std::string> listedBefore;
    };
    const std::vector<Case> cases{
        {"a sticky .Trash gets the user's folder",
         [&](const fs::path& v) { sticky(v / ".Trash"); },
         shared,
         {}},
        {"a sticky .Trash with the user's folder",
         [&](const fs::path& v) {
             sticky(v / ".Trash");
             fs::create_directories(v / shared / "files");
         },
         shared,
         {shared}},
        {"a sticky .Trash comes before .Trash-<uid>",
         [&](const fs::path& v) {
             // Both folders are usable here. New items go to the shared one only, but the listing
             // has both, so items already in .Trash-<uid> stay visible.
             sticky(v / ".Trash");
             fs::create_directories(v / shared / "files");
             fs::create_directories(v / own / "files");
         },
         shared,
         {shared, own}},
        {".Trash that is not sticky",
         [&](const fs::path& v) {
             // The user's folder is there and ready, yet it is neither used nor listed: the
             // missing sticky bit on its parent rules it out.
             fs::create_directories(v / shared / "files");
             ASSERT_EQ(chmod((v / ".Trash").c_str(), 0777), 0);
         },
         own,
         {}},
        {".Trash that is a link to a sticky folder",
         [&](const fs::path& v) {
             sticky(v / "elsewhere");
             fs::create_directories(v / "elsewhere" / user / "files");
             fs::create_directory_symlink(v / "elsewhere", v / ".Trash");
         },
         own,
         {}},
        {"the user's folder in a sticky .Trash that is a link",
         [&](const fs::path& v) {
             // Here .Trash itself is fine and only the user's folder in it is a link. That is
             // enough to pass it over and use .Trash-<uid>.
             sticky(v / ".Trash");
             fs::create_directories(v / "elsewhere" / "files");
             fs::create_directory_symlink(v / "elsewhere", v / shared);
         },
         own,
         {}},
        {"no .Trash: .Trash-<uid> is made", [](const fs::path&) {}, own, {}},
        {"an existing .Trash-<uid>",
         [&](const fs::path& v) { fs::create_directories(v / own / "files"); },
         own,
         {own}},
        {".Trash-<uid> that is a link",
         [&](const fs::path& v) {
             // .Trash-<uid> is the last choice, so when it is a link nothing is left to fall back
             // on and the move is refused.
             fs::create_directories(v / "elsewhere" / "files");
             fs::create_directory_symlink(v / "elsewhere", v / own);
         },
         std::nullopt,
         {}},
    };
    // Turns the listing into the names used in the table: /v/.Trash/1000/files on the volume /v
    // becomes .Trash/1000. The home trash is skipped, since it does not depend on how the volume
    // is arranged.
    const auto listed = [&](const fs::path& v) {
        std::vector<std::string> trashes;
        for (const auto& location :
             TrashLocation::standard((root / "home").string(), getuid(), std::vector{volumeAt(v)})) {
            if (location.isHome) continue;
            EXPECT_TRUE(location.url.starts_with(v.string() + "/") && location.url.ends_with("/files"))
                << location.url;
            trashes.push_back(fs::path(location.url).parent_path().lexically_relative(v).string());
        }
        return trashes;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir vol;
        volume = vol.path().string();
        c.arrange(vol.path());
        EXPECT_EQ(listed(vol.path()), c.listedBefore);
        writeFile(vol / "dir" / "f", "x");
        // The listing after a move is the one before it plus the trash the move used, if that was
        // not listed yet. In the first case it grows from nothing to the user's folder in .Trash;
        // after a refusal it must not change.
        std::vector<std::string> listedAfter = c.listedBefore;
        try {
            const auto moved = client().recycle({(vol / "dir" / "f").string()});
            // Fails a move that should have been refused, and keeps the lines below from reading
            // an empty optional.
            ASSERT_TRUE(c.movedTo.has_value()) << moved.begin()->second;
            EXPECT_EQ(moved.begin()->second, (vol / *c.movedTo / "files" / "f").string());
            EXPECT_EQ(readFile(vol / *c.movedTo / "info" / "f.trashinfo"),
                      "[Trash Info]\nPath=dir/f\nDeletionDate=2026-03-04T05:06:07\n");
            if (std::find(listedAfter.begin(), listedAfter.end(), *c.movedTo) == listedAfter.end())
                listedAfter.push_back(*c.movedTo);
        } catch (const TrashError& error) {
            // The counterpart of the check above: an error is right only in a case that expects a
            // refusal, and the item must then still be in its place.
            EXPECT_FALSE(c.movedTo.has_value()) << error.what();
            EXPECT_EQ(readFile(vol / "dir" / "f"), "x");
        }
        // What a move made is listed, in the rule's order.
        std::sort(listedAfter.begin(), listedAfter.end(),
                  [&](const std::string& a, const std::string& b) { return (a == shared) > (b == shared); });
        EXPECT_EQ(listed(vol.path()), listedAfter);
        // A link is never followed: what it leads to stays as it was.
        if (fs::exists(vol / "elsewhere")) {
            // The moved file is called f and no arrangement makes a file of that name, so finding
            // one here would mean that the move went through the link.
            for (const auto& entry : fs::recursive_directory_iterator(vol / "elsewhere"))
                EXPECT_NE(entry.path().filename(), "f") << entry.path();
        }
    }
    // On the home volume the item goes to the home trash, which the listing reads first.
    volume.reset();
    writeFile(root / "work" / "g", "y");
    EXPECT_EQ(client().recycle({(root / "work" / "g").string()}).begin()->second,
              (homeTrash() / "files" / "g").string());
    const auto home =
        TrashLocation::standard((root / "home").string(), getuid(), std::vector<MountedVolume>{});
    EXPECT_EQ(home, (std::vector<TrashLocation>{{(homeTrash() / "files").string(), "Home", true}}));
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
        // Equality of these errors leaves the reason out: this one equals a cannotMove() made
        // without any. The sentence with its reason is therefore compared separately.
        EXPECT_EQ(error, TrashError::cannotMove((root / "vol" / "f").string()));
        EXPECT_EQ(error.errorDescription(), "Could not move " + (root / "vol" / "f").string() +
                                                " to Trash: No Trash on the item's own drive.");
    }
    EXPECT_EQ(readFile(root / "vol" / "f"), "x");
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "f"));
}

// An item of the home trash's volume goes to the home trash only. When that
// trash cannot be used (a link where files/ or info/ should be, a trash that
// is a link leading nowhere, a file in its place), the move is refused with
// one sentence and the item stays: it never goes to a trash of the volume's
// top folder, which the desktop's Trash does not show.
TEST_F(SystemTrash, AnItemOfTheHomeVolumeGoesToTheHomeTrashOrNowhere) {
    // No volume is set in this test, so the lookup puts the item and the home trash under the same
    // top folder. A trash in that folder would be within reach, which is why its absence is
    // checked in each round.
    const fs::path trash = homeTrash();
    const fs::path item = root / "work" / "a.bin";
    const fs::path topTrash = root / (".Trash-" + std::to_string(getuid()));
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string why;
    };
    const std::vector<Case> cases{
        {"files a link",
         [&] {
             fs::create_directories(trash / "info");
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", trash / "files");
         },
         (trash / "files").string() + " is a symbolic link"},
        {"info a link",
         [&] {
             fs::create_directories(trash / "files");
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", trash / "info");
         },
         (trash / "info").string() + " is a symbolic link"},
        {"a link to nothing",
         [&] {
             // The link can only be made if its parent folder exists. Its target is never made, so
             // this is a trash whose drive is absent.
             fs::create_directories(trash.parent_path());
             fs::create_directory_symlink(root / "unmounted/Trash", trash);
         },
         trash.string() + " is a symbolic link that leads nowhere"},
        {"a file", [&] { writeFile(trash, "not a folder"); }, trash.string() + " is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all() deletes a link and not what it points to, so the folder the links lead to
        // has to be cleared by itself.
        fs::remove_all(trash);
        fs::remove_all(root / "elsewhere");
        c.make();
        writeFile(item, "data");
        const std::string sentence = "Your Trash folder cannot be used: " + c.why + ".";
        // The check made without moving anything and the refused move must give the same sentence,
        // so both are compared with one string.
        EXPECT_EQ(TrashLocation::homeTrashProblem(trash.string()), sentence);
        try {
            client().recycle({item.string()});
            ADD_FAILURE() << "moved";
        } catch (const TrashUnusableError& error) {
            EXPECT_EQ(std::string(error.what()), sentence);
        }
        EXPECT_EQ(readFile(item), "data");
        EXPECT_FALSE(fs::exists(topTrash));
        EXPECT_FALSE(fs::exists(root / "elsewhere/a.bin"));
    }
    // A trash not made yet is made on first use.
    fs::remove_all(trash);
    // A trash that does not exist is not a problem, because the next move makes it. Only something
    // unusable in its place counts as one.
    EXPECT_EQ(TrashLocation::homeTrashProblem(trash.string()), std::nullopt);
    EXPECT_EQ(client().recycle({item.string()}).begin()->second, (trash / "files" / "a.bin").string());
}

// A refused move says why, in the words a user knows.
TEST_F(SystemTrash, ARefusedMoveSaysWhy) {
    // What already lies in the Trash is never trashed again: its way back would be lost.
    writeFile(homeTrash() / "files" / "old.txt", "old");
    writeFile(homeTrash() / "info" / "old.txt.trashinfo", "[Trash Info]\nPath=/x/old.txt\n");
    // The files/ folder itself is refused as well as an item in it. Moving it would put the folder
    // inside itself.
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
        {EACCES, "No permission"},
        {EPERM, "No permission"},
        {EROFS, "Read-only file system"},
        {EBUSY, "Device or resource busy"},
        {ENOSPC, "No space left on device"},
        {ENAMETOOLONG, "Its path is too long (4,096 bytes or more)"},
        {EIO, std::strerror(EIO)}};
    // The two permission errors share one wording. An error without wording of its own, such as
    // EIO here, falls back to the system's text, so the expected value comes from strerror() too.
    for (const auto& [error, reason] : reasons) {
        EXPECT_EQ(TrashError::reasonFor(error), reason);
        EXPECT_EQ(TrashError::cannotMove("/a", error).errorDescription(),
                  "Could not move /a to Trash: " + reason + ".");
    }
    // Without an error number the sentence ends after the word Trash, with no colon and no empty
    // reason.
    EXPECT_EQ(TrashError::cannotMove("/a").errorDescription(), "Could not move /a to Trash.");
}

TEST_F(SystemTrash, TrashCliListsWhatWeTrashed) {
    if (access("/usr/bin/trash-list", X_OK) != 0) GTEST_SKIP() << "trash-cli is not installed";
    writeFile(root / "work" / "first file.txt", "1");
    writeFile(root / "work" / "second", "2");
    // Unlike the fixture's client(), this one is built with the default services, as a separate
    // program has to find the items where a real move puts them.
    auto real = SystemTrashClient();  // the live clock and mounts
    real.recycle({(root / "work" / "first file.txt").string(), (root / "work" / "second").string()});
    auto listed = test::runProgram("/usr/bin/trash-list", {});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The live clock makes the date unpredictable, so only the path after it is compared. The
    // space before and the newline after show that the path was decoded in full, with its own
    // space back in place.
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
    // An empty list moves nothing but still creates the folder, with its missing parents.
    EXPECT_TRUE(client.recycle({}).empty());
    EXPECT_TRUE(fs::is_directory(root / "bin" / "deep"));
    auto moved = client.recycle(
        {(root / "a" / "cache").string(), (root / "b" / "cache").string(), (root / "dangling").string()});
    ASSERT_EQ(moved.size(), 3u);
    auto first = fs::path(moved[(root / "a" / "cache").string()]);
    auto second = fs::path(moved[(root / "b" / "cache").string()]);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), root / "bin" / "deep");
    // The stored name is a UUID of 36 characters, a hyphen and the old name: 36 + 1 + 5 = 42 for
    // cache. Two files called cache can thus lie in one folder without being renumbered.
    EXPECT_EQ(first.filename().string().size(), 36u + 1 + 5);
    EXPECT_EQ(first.filename().string().substr(36), "-cache");
    // A UUID is written in groups of 8, 4, 4, 4 and 12 characters, so index 14 begins the third
    // group, which starts with the version: 4 for a random one.
    EXPECT_EQ(first.filename().string()[14], '4');
    EXPECT_EQ(readFile(first), "1");
    EXPECT_EQ(readFile(second), "2");
    EXPECT_TRUE(fs::is_symlink(moved[(root / "dangling").string()]));
    // The file was moved above and its old path is empty now, so trashing it again throws.
    EXPECT_THROW(client.recycle({(root / "a" / "cache").string()}), TrashError);
}

// An injected error is thrown by each call until it is reset, whatever path is asked for, and
// failed calls are not recorded. A call that succeeds is recorded with its whole list and maps
// each path to itself.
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
    // This local object hides the fixture's member of the same name. The client below finds the
    // volume through the real mounts, so the pretended lookup is not involved.
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "dir" / "on volume.bin", "v");
    auto moved = SystemTrashClient().recycle({(volume.path() / "dir" / "on volume.bin").string()});
    // Mounting needs root, whose user id is 0, so the user's trash on the volume is .Trash-0.
    auto expected = volume.path() / ".Trash-0" / "files" / "on volume.bin";
    EXPECT_EQ(moved.begin()->second, expected.string());
    EXPECT_EQ(readFile(expected), "v");
    auto info = readFile(volume.path() / ".Trash-0" / "info" / "on volume.bin.trashinfo");
    // Only the beginning is compared, because the date comes from the live clock.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=dir/on%20volume.bin\nDeletionDate=", 0), 0u) << info;
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "on volume.bin"));

    if (access("/usr/bin/trash-list", X_OK) == 0) {
        auto listed = test::runProgram("/usr/bin/trash-list", {});
        EXPECT_NE(listed.out.find(" " + (volume.path() / "dir" / "on volume.bin").string()),
                  std::string::npos)
            << listed.out << listed.err;
    }
}

// A batch into the home trash and into a second volume's trash syncs each
// file system once before its renames and once after: two items in one
// trash still make one sync. Counted through the calls, so a sync left out
// is seen.
TEST_F(SystemTrash, ABatchSyncsEachFileSystemOnce) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume second(root.path());
    if (!second.mounted()) GTEST_SKIP() << second.reason();
    writeFile(second.path() / "v", "v");
    writeFile(root / "home" / "a", "a");
    writeFile(root / "home" / "b", "b");
    calls = std::make_shared<test::RecordingFileSystemCalls>(log);
    // The fixture's trash() would put both volumes under one top folder, so the services are built
    // here with the real mount lookup and the recorder.
    FreedesktopTrash::Services services{FreedesktopTrash::homeTrashPath(), getuid(), [] { return kWhen; },
                                        [](const std::string& path) { return mountPointContaining(path); }};
    services.calls = calls;
    FreedesktopTrashBatch batch{FreedesktopTrash(std::move(services))};
    for (const auto& path : {root / "home" / "a", second.path() / "v", root / "home" / "b"})
        batch.stage(path.string());
    batch.syncInfo();
    // The counts run on from the start of the recording: two before the renames, one for each file
    // system, and four in total after syncMoves().
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::fileSystemSync), 2u);
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::folderSync), 2u);
    for (const auto& outcome : batch.move()) EXPECT_FALSE(outcome.error) << outcome.path;
    batch.syncMoves();
    EXPECT_EQ(calls->count(test::FileSystemCall::Kind::fileSystemSync), 4u);
    std::set<std::string> synced;
    // The path starts after the 7 characters of "syncfs ". Together the paths show that the syncs
    // before the renames go through the info/ folders and those after them through files/, on both
    // file systems.
    for (const auto& line : calls->lines())
        if (line.starts_with("syncfs ")) synced.insert(line.substr(7));
    EXPECT_EQ(synced,
              (std::set<std::string>{(homeTrash() / "info").string(), (homeTrash() / "files").string(),
                                     (second.path() / ".Trash-0" / "info").string(),
                                     (second.path() / ".Trash-0" / "files").string()}));
}

// A volume mounted read-only: the move is refused with that reason, and no
// info file is left behind.
TEST_F(SystemTrash, AReadOnlyVolumeIsRefusedWithItsReason) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a second volume needs root";
    test::SecondVolume volume(root.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.reason();
    writeFile(volume.path() / "item", "stays");
    // The item has to be written first, since nothing can be created on the volume afterwards.
    // With MS_REMOUNT the call changes the flags of the existing mount and needs neither a source
    // nor a type.
    ASSERT_EQ(mount(nullptr, volume.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const std::string item = (volume.path() / "item").string();
    try {
        SystemTrashClient().recycle({item});
        FAIL() << "moved off a read-only volume";
    } catch (const TrashError& error) {
        // The reason must be the file system's own error and not the general sentence about a
        // drive without a Trash, even though no trash can be made there.
        EXPECT_EQ(error.errorDescription(), "Could not move " + item + " to Trash: Read-only file system.");
    }
    EXPECT_EQ(readFile(item), "stays");
    // Makes the volume writable again before the object that mounted it goes out of scope.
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
    // The lookup claims that the volume's items belong to a folder on the first device, so the
    // trash it leads to is on another file system. A rename cannot cross devices, and the move
    // must fail rather than copy the data. The lambda refers to locals of this test, so the trash
    // must not outlive it.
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
    // This client uses the real lookup, so the refusal comes from the blocked place on the volume.
    // The home trash is no way out either, as that would again mean copying to another device.
    EXPECT_THROW(SystemTrashClient().recycle({item}), TrashError);
    EXPECT_EQ(readFile(item), "stays");
    EXPECT_FALSE(fs::exists(homeTrash() / "files" / "item"));
}

}  // namespace
}  // namespace velmora
