/*
 * Checks which modes an open changes: a loosened database or -wal file goes back to 0600, while a
 * symbolic link and its target stay as they are. Each test prepares the folder first, opens a
 * store on it and then looks at modes and links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "IndexTestSupport.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using velmora::IndexStore;
using namespace velmora::test;

TEST(IndexStoreFiles, LoosenedSideFilesAreTightenedAtTheNextOpen) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    IndexStore first(db);  // keeps the -wal and -shm files alive
    ASSERT_EQ(modeOf(db.string() + "-wal"), 0600u);
    fs::permissions(db.string() + "-wal", fs::perms(0644));
    fs::permissions(db, fs::perms(0644));
    // The first store is still open, so this open meets an existing -wal file with mode 0644
    // instead of creating a new one.
    IndexStore second(db);
    EXPECT_EQ(modeOf(db.string() + "-wal"), 0600u);
    EXPECT_EQ(modeOf(db), 0600u);
}

TEST(IndexStoreFiles, ALinkInPlaceOfASideFileIsLeftAlone) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    const fs::path target = dir / "elsewhere";
    writeFile(target, "not ours");
    fs::permissions(target, fs::perms(0644));
    fs::create_symlink(target, db.string() + ".compacting");
    IndexStore store(db);
    EXPECT_TRUE(fs::is_symlink(db.string() + ".compacting"));
    // Link, target, mode and content are checked separately, so replacing the link and changing
    // the file behind it would both show.
    EXPECT_EQ(fs::read_symlink(db.string() + ".compacting"), target);
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_EQ(readFile(target), "not ours");
}

TEST(IndexStoreFiles, ALinkInPlaceOfTheDatabaseIsNotReplaced) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    const fs::path real = dir / "real.sqlite";
    { IndexStore store(real); }
    // Loosened after the first store has closed, so that a tightening through the link would show.
    fs::permissions(real, fs::perms(0644));
    fs::create_symlink(real, db);
    // The link is an index that opens through it; its target is not ours to
    // re-permission, and the link stays a link.
    IndexStore store(db);
    EXPECT_TRUE(fs::is_symlink(db));
    EXPECT_EQ(modeOf(real), 0644u);
}
