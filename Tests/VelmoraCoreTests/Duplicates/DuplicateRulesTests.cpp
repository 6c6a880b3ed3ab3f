/*
 * Checks which paths are kept out of the duplicate list, out of an action and out of clone mode,
 * and which process holds a file open. pathRefusal judges the folders of a path; listingRefusal
 * puts the Trash and system folders before it, and actionRefusal also looks at the path behind a
 * link. The links helper replaces the file system, so no path has to exist.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "Duplicates/DuplicateRules.hpp"

using namespace velmora;
namespace Rules = velmora::DuplicateRules;

namespace {

using RefusalKind = DuplicateRefusal::Kind;

// Reduces a refusal to its kind, so the path table need not repeat the messages. No value means
// the path is allowed.
std::optional<RefusalKind> kindOf(const std::optional<DuplicateRefusal>& refusal) {
    return refusal ? std::optional(refusal->kind()) : std::nullopt;
}

// Resolves the links of the table, everything else unchanged.
Rules::Resolve links(std::map<std::string, std::string> table) {
    // The table is captured by value because the returned function outlives the argument. Only a
    // whole path is looked up, so a link has to be listed for each file below it.
    return [table](const std::string& path) {
        const auto found = table.find(path);
        return found == table.end() ? path : found->second;
    };
}

}  // namespace

TEST(DuplicateRules, PathRefusalExaminesFoldersFromTheRoot) {
    // The first folder from the root that matches decides: an app inside a photo library is a
    // library, and a library inside a bundle is a bundle. The last part is the file and not a
    // folder, so "Tool.app" at the end is allowed. Below Application Support an ".app" folder may
    // be plain data and is refused only with "Contents" in it. For temp files the last part counts
    // and the prefix is enough, without the digits.
    const std::pair<const char*, std::optional<RefusalKind>> cases[] = {
        {"/Users/a/Pictures/Photos Library.PHOTOSLIBRARY/originals/x.jpg", RefusalKind::library},
        {"/Users/a/Lib.photoslibrary/Some.app/Contents/x", RefusalKind::library},
        {"/Users/a/Library/Application Support/MobileSync/Backup/abc/x", RefusalKind::library},
        {"/Users/a/Music/Song.logicx/audio.wav", RefusalKind::library},
        {"/Applications/Foo.app/Contents/MacOS/foo", RefusalKind::bundle},
        {"/Users/a/Downloads/Foo.app/x", RefusalKind::bundle},
        {"/Users/a/Library/Application Support/Foo.app/data.bin", std::nullopt},
        {"/Users/a/Library/Application Support/Foo.app/Contents/x", RefusalKind::bundle},
        {"/Users/a/Library/Containers/Foo.app/data.bin", std::nullopt},
        {"/Library/Frameworks/X.framework/Versions/A/X", RefusalKind::bundle},
        {"/a/b.xpc/x", RefusalKind::bundle},
        {"/a/Lib.bundle/inner.photoslibrary/x", RefusalKind::bundle},
        {"/repo/.git/objects/pack/p.pack", RefusalKind::gitStore},
        {"/repo/.GIT/objects/x", std::nullopt},
        {"/Users/a/Downloads/Tool.app", std::nullopt},
        {"/Users/a/x.photoslibrary", std::nullopt},
        {"/Users/a/.velmora-restore-zz", RefusalKind::velmoraTemp},
        {"/Users/a/.velmora-clone-notes.txt", RefusalKind::velmoraTemp},
        {"/Users/a/.velmora-restore-dir/file", std::nullopt},
        {"/home/a/Videos/film.mkv", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(kindOf(Rules::pathRefusal(path)), kind) << path;
}

TEST(DuplicateRules, ListingActionAndCloneRefusals) {
    const auto& linux = PlatformPathRules::system();
    // Handing in the rules lets macOS paths be checked on another platform.
    const auto& mac = PlatformPathRules::macOS();
    // General exclusions come first, the Trash before everything.
    EXPECT_EQ(Rules::listingRefusal("/home/u/.local/share/Trash/files/.velmora-clone-0badf00d-y", "/home/u", linux),
              DuplicateRefusal::inTrash());
    // The Trash of a mounted volume lies outside the home folder and is known by its folder name.
    EXPECT_EQ(Rules::listingRefusal("/mnt/d/.Trash-1000/files/a.bin", "/home/u", linux), DuplicateRefusal::inTrash());
    EXPECT_EQ(Rules::listingRefusal("/Users/u/.Trash/a.bin", "/Users/u", mac), DuplicateRefusal::inTrash());
    EXPECT_EQ(Rules::listingRefusal("/usr/share/a.bin", "/home/u", linux), DuplicateRefusal::system("A system folder"));
    EXPECT_EQ(Rules::listingRefusal("/System/Library/a.bin", "/Users/u", mac),
              DuplicateRefusal::system("A macOS system folder"));
    EXPECT_EQ(Rules::listingRefusal("/Volumes/x/.Spotlight-V100/a", "/Users/u", mac),
              DuplicateRefusal::system("A macOS system folder"));
    EXPECT_EQ(Rules::listingRefusal("/home/u/Lib.photoslibrary/a", "/home/u", linux), DuplicateRefusal::library());
    EXPECT_EQ(Rules::listingRefusal("/home/u/Videos/a.mkv", "/home/u", linux), std::nullopt);

    // Only the action refusal follows a link to the library behind it.
    const auto resolve = links({{"/home/u/link/x", "/home/u/Lib.photoslibrary/x"},
                                {"/home/u/trash/x", "/home/u/.local/share/Trash/files/x"}});
    // The listing takes no resolver and judges the path as written, so the same link passes here
    // and is refused for an action.
    EXPECT_EQ(Rules::listingRefusal("/home/u/link/x", "/home/u", linux), std::nullopt);
    EXPECT_EQ(Rules::actionRefusal("/home/u/link/x", "/home/u", linux, resolve), DuplicateRefusal::library());
    EXPECT_EQ(Rules::actionRefusal("/home/u/trash/x", "/home/u", linux, resolve), DuplicateRefusal::inTrash());
    // Not in the table, so it resolves to itself and stays allowed.
    EXPECT_EQ(Rules::actionRefusal("/home/u/plain", "/home/u", linux, resolve), std::nullopt);

    // The synced folder itself counts, not only what is below it. Whole folder names are compared,
    // so "CloudStorageX" is another folder, and another user's home does not count.
    const std::pair<const char*, bool> synced[] = {
        {"/home/u/Library/CloudStorage", true},
        {"/home/u/Library/CloudStorage/Drive/a.bin", true},
        {"/home/u/Library/Mobile Documents/com~apple~CloudDocs/a", true},
        {"/home/u/Library/CloudStorageX/a", false},
        {"/home/u/Library/Mobile", false},
        {"/home/v/Library/CloudStorage/a", false},
    };
    for (const auto& [path, refused] : synced) {
        EXPECT_EQ(Rules::cloneRefusal(path, "/home/u"), refused ? std::optional(DuplicateRefusal::synced()) : std::nullopt)
            << path;
    }
}

TEST(DuplicateRules, RefusalMessages) {
    const std::pair<DuplicateRefusal, const char*> cases[] = {
        {DuplicateRefusal::system("A system folder"), "A system folder"},
        {DuplicateRefusal::inTrash(), "In the Trash"},
        {DuplicateRefusal::bundle(), "Inside an app or bundle"},
        {DuplicateRefusal::library(), "Inside a Photos, Music or media library"},
        {DuplicateRefusal::gitStore(), "Inside git's object store"},
        {DuplicateRefusal::synced(), "In a synced folder"},
        {DuplicateRefusal::velmoraTemp(), "A Velmora temp file"},
    };
    // The system refusal carries the text it was given; the other kinds have a fixed sentence.
    for (const auto& [refusal, message] : cases) EXPECT_EQ(refusal.message(), message);
    // Two system refusals with different texts differ, so the checks above compare the reason as
    // well as the kind.
    EXPECT_FALSE(DuplicateRefusal::system("a") == DuplicateRefusal::system("b"));
}

TEST(DuplicateRules, HolderSkipsTheOwnProcessAndSystemReaders) {
    // Both sides are resolved before they are compared, so a file asked for as /link/x matches a
    // reader that has /real/x open, and the other way round.
    const auto resolve = links({{"/link/x", "/real/x"}});
    const std::vector<OpenPathUse> readers{
        {10, "velmora", "/real/x"},      {20, "mdworker_shared", "/real/x"}, {21, "tracker-miner-f", "/real/x"},
        {22, "localsearch-3", "/real/x"}, {23, "baloo_file_extr", "/link/x"}, {24, "tracker-extract", "/real/x"}};
    // Process 10 is the caller and the rest are search indexers, so nobody counts as a holder.
    // Some names are cut to 15 characters, as Linux reports them.
    EXPECT_EQ(Rules::holder("/link/x", readers, 10, resolve), std::nullopt);

    auto held = readers;
    held.push_back({30, "vlc", "/other"});
    held.push_back({31, "Preview", "/real/x"});
    held.push_back({32, "gimp", "/link/x"});
    // vlc has another file open, and Preview comes before gimp in the list: the first holder that
    // matches is named.
    EXPECT_EQ(Rules::holder("/link/x", held, 10, resolve), "Preview");
    // The own process is only skipped by its id.
    EXPECT_EQ(Rules::holder("/real/x", readers, 99, resolve), "velmora");
    // Pins the length of the list, so adding or removing a system reader means changing this
    // number too.
    EXPECT_EQ(Rules::systemReaders().size(), 17u);
}
