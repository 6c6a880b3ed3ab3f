// Reading a file's metadata, writing it onto another file through a
// descriptor, and the difference words, on the test folder's own file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>

#include "CloneTestFiles.hpp"
#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "Clones/FileMetadata.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::tool;

// Both files hold the same bytes, so what the tests compare is metadata alone.
struct FileMetadataTest : ::testing::Test {
    test::TempDir dir;
    std::string source = (dir.path() / "source.txt").string();
    std::string target = (dir.path() / "target.txt").string();

    void SetUp() override {
        test::writeFile(source, "same bytes");
        test::writeFile(target, "same bytes");
    }

    FileMetadata read(const std::string& path) {
        return FileMetadata::read(FileMetadata::Target::atPath(path));
    }

    // A descriptor opened for reading is enough here, since none of the metadata changes writes
    // file content. The ASSERT leaves only this helper when the open fails; the calling test goes
    // on and fails at its own checks.
    void apply(const FileMetadata& metadata, const std::string& path) {
        const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(fd.valid());
        metadata.apply(FileMetadata::Target::ofDescriptor(fd.get()));
    }
};

TEST_F(FileMetadataTest, EverythingThatTravelsArrivesAndNothingElseDiffers) {
    // The mode is set before the ACL entry. With group and named user both at r, setfacl computes
    // the mask r, so the group bits stay 4 and the mode still reads 0640 below.
    fs::permissions(source, fs::perms(0640));
    tool("setfattr", {"-n", "user.note", "-v", "hello", source});
    tool("setfattr", {"-n", "user.xdg.tags", "-v", "red", source});
    tool("setfacl", {"-m", "u:65534:r", source});
    // The fraction uses all nine digits, so a copy that rounded to microseconds would show up as a
    // modified date difference.
    tool("touch", {"-h", "-d", "2021-03-04 05:06:07.123456789", source});
    tool("chattr", {"+d", source});
    // The target has an attribute of its own that must go, and an ACL entry.
    tool("setfattr", {"-n", "user.stale", "-v", "x", target});
    // This wider entry must be replaced by the source's r for the same user, not merged with it.
    tool("setfacl", {"-m", "u:65534:rw", target});

    const auto before = read(source);
    EXPECT_EQ(before.mode, 0640);
    EXPECT_EQ(before.modified.nanoseconds, 123456789);
    // The two are user.note and user.xdg.tags; the ACL is held in its own field and is not counted
    // among them.
    EXPECT_EQ(before.xattrs.size(), 2u);
    ASSERT_TRUE(before.acl.has_value());
    // The ACL is kept as text with names, so user 65534 appears as nobody; this needs a system
    // whose user database calls it that.
    EXPECT_NE(before.acl->find("user:nobody:r--"), std::string::npos) << *before.acl;

    apply(before, target);
    const auto after = read(target);
    EXPECT_TRUE(before.differences(after).empty()) << ::testing::PrintToString(before.differences(after));
    EXPECT_EQ(after.xattrs.count("user.stale"), 0u);
    EXPECT_NE(tool("lsattr", {"-d", target}).out.find('d'), std::string::npos);
    // A second opinion from getfacl, independent of FileMetadata. The header is omitted because it
    // carries the file name, which differs between the two.
    EXPECT_EQ(tool("getfacl", {"--omit-header", "--absolute-names", target}).out,
              tool("getfacl", {"--omit-header", "--absolute-names", source}).out);
}

TEST_F(FileMetadataTest, AnAbsentACLClearsTheTargetsAndOtherAttributesStay) {
    tool("setfacl", {"-m", "u:65534:rw", target});
    // Only user attributes travel: a trusted one (root only) is neither copied nor removed.
    ASSERT_EQ(::setxattr(target.c_str(), "trusted.keep", "1", 1, 0), 0);
    const auto plain = read(source);
    // A file with plain mode bits reads as no ACL at all, and applying that removes the target's
    // ACL instead of leaving it alone.
    EXPECT_FALSE(plain.acl.has_value());
    apply(plain, target);
    EXPECT_FALSE(read(target).acl.has_value());
    char value[4] = {};
    // getxattr returns the length of the value, so 1 means that the single byte set above is still
    // there.
    EXPECT_EQ(::getxattr(target.c_str(), "trusted.keep", value, sizeof value), 1);
}

TEST_F(FileMetadataTest, FailuresNameTheirStep) {
    auto metadata = read(source);
    metadata.acl = "not an acl";
    try {
        apply(metadata, target);
        ADD_FAILURE() << "a broken ACL was applied";
    } catch (const DuplicateActionError& error) {
        // The end of the message names the step that failed, here the parsing of the ACL text.
        EXPECT_EQ(error.errorDescription(),
                  "Copying permissions and dates failed, nothing changed: reading the ACL");
    }
    try {
        // The metadata still holds the broken ACL, yet the error is about the path: the kind of
        // target is checked before the ACL is parsed.
        metadata.apply(FileMetadata::Target::atPath(target));
        ADD_FAILURE() << "applied through a path";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error.payload(), "changes go through a descriptor only");
    }
    const auto link = (dir.path() / "link").string();
    // The link points to a readable file, so the error comes from the link itself and not from a
    // dangling target.
    fs::create_symlink(source, link);
    try {
        read(link);
        ADD_FAILURE() << "read through a link";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error, DuplicateActionError::changed("Could not be read"));
    }
}

// `all` is what differences() must report and `visible` what userVisibleDifferences() must report,
// in that order of words. A tag change is "extended attributes" in the first and "tags" in the
// second, while another attribute shows up only in the first.
TEST_F(FileMetadataTest, DifferenceWords) {
    const auto base = read(source);
    struct Case {
        const char* name;
        std::function<void(FileMetadata&)> change;
        std::vector<std::string> all;
        std::vector<std::string> visible;
    };
    const std::vector<Case> cases{
        {"access time only", [](FileMetadata& m) { m.accessed.seconds += 5; }, {}, {}},
        {"compression and no-copy-on-write flags",
         [](FileMetadata& m) { m.flags |= 0x4 | 0x00800000; },
         {},
         {}},
        {"nodump", [](FileMetadata& m) { m.flags |= 0x40; }, {"flags"}, {"flags"}},
        {"tags alone",
         [](FileMetadata& m) { m.xattrs["user.xdg.tags"] = "blue"; },
         {"extended attributes"},
         {"tags"}},
        {"another attribute",
         [](FileMetadata& m) { m.xattrs["user.other"] = "1"; },
         {"extended attributes"},
         {}},
        {"mode and time",
         [](FileMetadata& m) {
             m.mode = 0600;
             // One nanosecond is enough to count as another modified date.
             m.modified.nanoseconds += 1;
         },
         {"permissions", "modified date"},
         {"permissions", "modified date"}},
        {"owner, group and ACL",
         [](FileMetadata& m) {
             // Owner, group and ACL appear in the full list but not in the user-visible one.
             m.uid += 1;
             m.gid += 1;
             m.acl = "user::rw-";
         },
         {"owner", "group", "ACL"},
         {}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of `base`, so changes don't add up from one case to
        // the next.
        auto changed = base;
        c.change(changed);
        EXPECT_EQ(changed.differences(base), c.all) << c.name;
        EXPECT_EQ(changed.userVisibleDifferences(base), c.visible) << c.name;
    }
}

// The effective group is one the process belongs to, so the answer is the same for root and for an
// ordinary user.
TEST(DuplicateActionGroups, OwnGroupsCanBeSet) {
    EXPECT_TRUE(DuplicateAction::canSetGroup(::getegid()));
}

}  // namespace
}  // namespace velmora
