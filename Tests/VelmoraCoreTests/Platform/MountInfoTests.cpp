/*
 * Parses a hand-written mount table in the layout of Linux's mountinfo and checks the entries
 * field by field, then checks the octal unescaping on its own.
 */
#include <gtest/gtest.h>

#include "Platform/MountInfo.hpp"

using velmora::MountInfo;
using velmora::MountInfoEntry;

TEST(MountInfo, ParsesFieldsOptionalTagsAndEscapes) {
    // Each backslash is doubled for C++, so the parser sees \040 for a space and \134 for a
    // backslash. The garbage line yields no entry, so five lines give four entries.
    const char* text =
        "27 1 254:0 / / rw,relatime shared:1 master:2 - ext4 /dev/vda rw,discard\n"
        "45 27 7:0 /sub\\134dir /tmp/My\\040Disk\\011x ro,relatime - ext4 /dev/loop0 rw\n"
        "garbage line\n"
        "46 27 0:50 / /mnt/share rw - nfs4 server:/export\\040one rw,vers=4.2\n"
        "47 27 0:51 / /mnt/nosuper rw - tmpfs tmpfs\n";
    std::vector<MountInfoEntry> entries = MountInfo::parse(text);
    ASSERT_EQ(entries.size(), 4u);

    EXPECT_EQ(entries[0].mountId, 27u);
    EXPECT_EQ(entries[0].parentId, 1u);
    EXPECT_EQ(entries[0].major, 254u);
    EXPECT_EQ(entries[0].minor, 0u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].fileSystem, "ext4");
    EXPECT_EQ(entries[0].source, "/dev/vda");
    EXPECT_EQ(entries[0].superOptions, "rw,discard");
    EXPECT_FALSE(entries[0].isReadOnly());

    EXPECT_EQ(entries[1].root, "/sub\\dir");
    EXPECT_EQ(entries[1].mountPoint, "/tmp/My Disk\tx");
    EXPECT_TRUE(entries[1].isReadOnly());

    EXPECT_EQ(entries[2].source, "server:/export one");
    // A line that stops after the source is kept, with empty super options.
    EXPECT_EQ(entries[3].superOptions, "");
}

TEST(MountInfo, UnescapeLeavesIncompleteOrForeignEscapesAlone) {
    EXPECT_EQ(MountInfo::unescape("a\\040b"), "a b");
    EXPECT_EQ(MountInfo::unescape("a\\04"), "a\\04");
    EXPECT_EQ(MountInfo::unescape("a\\x20"), "a\\x20");
    // 8 is no octal digit, so \089 is left whole.
    EXPECT_EQ(MountInfo::unescape("a\\089"), "a\\089");
    EXPECT_EQ(MountInfo::unescape("\\012\\134"), "\n\\");
    EXPECT_EQ(MountInfo::unescape("ro,relatime"), "ro,relatime");
}
