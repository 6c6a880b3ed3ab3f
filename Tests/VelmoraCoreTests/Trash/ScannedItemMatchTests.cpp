// What tells the item the scan found from another one: under the same
// inode number and volume (a freed number handed back), a file of another
// type, born at another moment or of another inode generation is another
// item; an item with no identifier is nothing the scan found. An absent name
// is gone only from the folder that held it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "Model/ChangedItemError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "TestSupport.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct ScannedItemMatchTest : ::testing::Test {
    test::TempDir root;
    fs::path folder = root / "work";
    FileDescriptor folderFd;

    ScannedItemMatchTest() {
        test::writeFile(folder / "item.bin", std::string(5000, 'i'));
        fs::create_directories(folder / "sub");
        folderFd = FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    std::string real(const std::string& name) const { return (fs::canonical(folder) / name).string(); }
    ScannedItem observed(const std::string& name) const {
        auto item = ScannedItemMatch::observe(folderFd.get(), name, real(name));
        EXPECT_TRUE(item) << name;
        return item.value_or(ScannedItem{});
    }
    bool matches(const std::string& name, const ScannedItem& scanned) const {
        const auto status = ScannedItemMatch::statusOf(folderFd.get(), name);
        return status && ScannedItemMatch::matches(folderFd.get(), name, *status, scanned);
    }
};

TEST_F(ScannedItemMatchTest, WhatTheScanRecordedNowReadsTheSameAndEveryMarkCounts) {
    const ScannedItem file = observed("item.bin");
    EXPECT_EQ(file.type, ScannedItem::Type::file);
    EXPECT_TRUE(file.birthTime) << "this volume keeps birth times";
    EXPECT_FALSE(file.generation) << "a birth time makes the generation needless";
    EXPECT_FALSE(file.folderIdentifier.empty());
    EXPECT_EQ(observed("sub").type, ScannedItem::Type::folder);

    // What the same inode number under another file looks like to the
    // match: everything else of the record as the scan had it.
    const struct {
        const char* name;
        std::function<void(ScannedItem&)> change;
        bool same;
    } cases[] = {
        {"as recorded", [](ScannedItem&) {}, true},
        {"born a millisecond later", [](ScannedItem& s) { *s.birthTime += std::chrono::milliseconds(1); },
         false},
        {"born within the same millisecond",
         [](ScannedItem& s) { *s.birthTime += std::chrono::microseconds(1); }, true},
        {"another type", [](ScannedItem& s) { s.type = ScannedItem::Type::other; }, false},
        {"a folder's type", [](ScannedItem& s) { s.type = ScannedItem::Type::folder; }, false},
        {"no identifier", [](ScannedItem& s) { s.fileResourceIdentifier.clear(); }, false},
        {"no type or birth time known", [](ScannedItem& s) { s.type.reset(), s.birthTime.reset(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScannedItem scanned = file;
        c.change(scanned);
        EXPECT_EQ(matches("item.bin", scanned), c.same);
        if (c.same) {
            EXPECT_NO_THROW(ScannedItemMatch::require(folderFd.get(), "item.bin", real("item.bin"), scanned));
        } else {
            EXPECT_THROW(ScannedItemMatch::require(folderFd.get(), "item.bin", real("item.bin"), scanned),
                         ChangedItemError);
        }
    }
}

// Where a volume keeps no birth time, the inode generation read when the
// plan was made tells a later file under the same number apart.
TEST_F(ScannedItemMatchTest, WithoutABirthTimeTheGenerationIsCompared) {
    for (const char* name : {"item.bin", "sub"}) {
        SCOPED_TRACE(name);
        ScannedItem scanned = observed(name);
        scanned.birthTime.reset();
        // The generation through a descriptor of the very inode.
        const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (std::string(name) == "sub" ? O_DIRECTORY : 0);
        const FileDescriptor fd(::openat(folderFd.get(), name, flags));
        ASSERT_TRUE(fd.valid());
        int version = 0;
        if (::ioctl(fd.get(), FS_IOC_GETVERSION, &version) != 0)
            GTEST_SKIP() << "this volume keeps no generations";
        scanned.generation = static_cast<std::uint32_t>(version);
        EXPECT_TRUE(matches(name, scanned));
        scanned.generation = static_cast<std::uint32_t>(version) + 1;
        EXPECT_FALSE(matches(name, scanned));
    }
}

// Only a name absent from the very folder that held it, at its place, is
// gone; a folder put in its place (a drive unmounted leaves its mount point,
// another volume mounted over it) is not that folder.
TEST_F(ScannedItemMatchTest, AnAbsentNameIsGoneOnlyFromTheFolderThatHeldIt) {
    const ScannedItem scanned = observed("item.bin");
    fs::remove(folder / "item.bin");
    EXPECT_TRUE(ScannedItemMatch::isInTheScannedFolder((folder / "item.bin").string(), scanned));
    EXPECT_TRUE(ScannedItemMatch::isTheScannedFolder(folderFd.get(), scanned));
    EXPECT_THROW(ScannedItemMatch::throwAbsent(true, "x"), TrashError);

    fs::rename(folder, root / "work.old");
    fs::create_directories(folder);
    EXPECT_FALSE(ScannedItemMatch::isInTheScannedFolder((folder / "item.bin").string(), scanned));
    // The folder itself, moved elsewhere, is not at the place it held the item.
    EXPECT_FALSE(ScannedItemMatch::isTheScannedFolder(folderFd.get(), scanned));
    fs::remove(folder);
    EXPECT_FALSE(ScannedItemMatch::isInTheScannedFolder((folder / "item.bin").string(), scanned));
    try {
        ScannedItemMatch::throwAbsent(false, "x");
        ADD_FAILURE() << "not thrown";
    } catch (const ChangedItemError& error) {
        EXPECT_STREQ(error.what(), "The folder that held it is not the one the scan found; scan again.");
    }
    // A plan that knows no folder takes the name for gone, as before.
    ScannedItem unknown = scanned;
    unknown.folderIdentifier.clear();
    EXPECT_TRUE(ScannedItemMatch::isInTheScannedFolder((folder / "item.bin").string(), unknown));
}

TEST(ScannedItemJSON, EveryMarkReadsBackAndOlderFormsStillRead) {
    ScannedItem item{"/home/u/a b",
                     {1, 2, 3},
                     dateFromUnix(1'700'000'000, 0),
                     ScannedItem::Type::folder,
                     dateFromUnix(1'600'000'000, 123'000'000),
                     77,
                     {9, 8}};
    EXPECT_EQ(ScannedItem::fromJSON(item.toJSON()), item);
    item.birthTime.reset();
    item.type.reset();
    item.generation.reset();
    item.folderIdentifier.clear();
    const auto older = item.toJSON();
    EXPECT_FALSE(older.contains("type"));
    EXPECT_FALSE(older.contains("folderIdentifier"));
    EXPECT_EQ(ScannedItem::fromJSON(older), item);
}

}  // namespace
}  // namespace velmora
