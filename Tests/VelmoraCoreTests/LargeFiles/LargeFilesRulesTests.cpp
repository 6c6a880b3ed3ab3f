/*
 * Checks the rules behind the large-file list on plain paths and values, without an index or files
 * on disk. The first test runs one table of paths through the lookups for kind, package and
 * exclusion, using the macOS rules. The second repeats the exclusion lookup with the rules of the
 * running system and sets them against the macOS ones. The last covers the values around them:
 * sizes and kinds read from raw input, the filtered state, the date fallback and the sort order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LargeFiles/LargeFileRow.hpp"
#include "LargeFiles/LargeFilesFilter.hpp"
#include "LargeFiles/LargeFilesRules.hpp"
#include "Model/L10n.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {
namespace {

using Package = LargeFilesRules::Package;

// One path with the expected answer of four separate lookups. The answers may differ: x.dmg inside
// Editor.app is a disk image to classify, but its package is an app.
struct PathExample {
    std::string path;
    bool isDirectory;
    LargeFileKind kind;                                // classify
    std::optional<LargeFileKind> listOnly;             // listOnlyKind
    std::optional<Package> package;                    // package(of:isDirectory:)
    std::optional<SingleItemRefusal> exclusion;        // exclusion(_:home:) with home /Users/me
};

TEST(LargeFilesRules, ExamplesOfKindsPackagesAndExclusions) {
    const auto none = std::nullopt;
    const auto macSystem = SingleItemRefusal::protectedPlace("A macOS system folder");
    const auto app = LargeFileKind::app;
    const auto library = LargeFileKind::library;
    // Many rows come in pairs that mark the edge of a rule: one path that matches and a near miss
    // that does not.
    const std::vector<PathExample> examples{
        {"/Users/me/Movies/Trip.MOV", false, LargeFileKind::video, none, none, none},
        {"/Users/me/Movies/trip.mov", false, LargeFileKind::video, none, none, none},
        {"/Users/me/x.tar.gz", false, LargeFileKind::archive, none, none, none},
        {"/Users/me/Installer.pkg", false, LargeFileKind::diskImage, none, none, none},
        {"/Users/me/notes.", false, LargeFileKind::other, none, none, none},
        {"/Users/me/my.folder/README", false, LargeFileKind::other, none, none, none},
        {"/Users/me/.zip", false, LargeFileKind::archive, none, none, none},
        {"/Users/me/clip.mov.txt", false, LargeFileKind::other, none, none, none},
        {"README.zip", false, LargeFileKind::other, none, none, none},
        {"/Users/me/.Trash/old.dmg", false, LargeFileKind::diskImage, none, none, SingleItemRefusal::inTrash()},
        {"/Volumes/Backup/.Trashes/501/x.iso", false, LargeFileKind::diskImage, none, none,
         SingleItemRefusal::inTrash()},
        {"/private/var/vm/sleepimage", false, LargeFileKind::other, none, none, macSystem},
        {"/private/var/vmx/file", false, LargeFileKind::other, none, none, none},
        {"/Volumes/Disk/.Spotlight-V100/store.db", false, LargeFileKind::other, none, none, macSystem},
        {"/Volumes/Disk/.fseventsd", true, LargeFileKind::other, none, none, macSystem},
        {"/Volumes/Disk/x/.TemporaryItems/folders.501/f", false, LargeFileKind::other, none, none, macSystem},
        {"/Users/me/.fseventsd-notes/f", false, LargeFileKind::other, none, none, none},
        {"/Users/me/old.fseventsd/f", false, LargeFileKind::other, none, none, none},
        {"/Users/me/x.fseventsd", false, LargeFileKind::other, none, none, none},
        {"/Volumes/TM/Backups.backupdb", true, LargeFileKind::other, none, none, macSystem},
        {"/Volumes/TM/Backups.backupdb/Mac/x.mov", false, LargeFileKind::video, none, none, macSystem},
        {"/System/Library/x.dmg", false, LargeFileKind::diskImage, none, none, macSystem},
        {"/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", false, LargeFileKind::other,
         none, none, SingleItemRefusal::protectedPlace("A container engine's disk image")},
        {"/Applications/Editor.app/Contents/Resources/x.dmg", false, LargeFileKind::diskImage, app,
         Package{"/Applications/Editor.app", app}, none},
        {"/Applications/Editor.app/Contents/MacOS/Editor", false, LargeFileKind::other, app,
         Package{"/Applications/Editor.app", app}, none},
        {"/Applications/Editor.app", true, LargeFileKind::other, app, Package{"/Applications/Editor.app", app}, none},
        {"/Applications/Editor.app", false, LargeFileKind::other, app, none, none},
        {"/Users/me/Old.app/readme.txt", false, LargeFileKind::other, app, none, none},
        {"/Users/me/Pictures/Photos Library.photoslibrary/a.mov", false, LargeFileKind::video, library,
         Package{"/Users/me/Pictures/Photos Library.photoslibrary", library}, none},
        {"/Users/me/Music/M.musiclibrary", true, LargeFileKind::other, library,
         Package{"/Users/me/Music/M.musiclibrary", library}, none},
        {"/Users/me/app.apps/x", false, LargeFileKind::other, none, none, none},
        {"/Users/me/Foo.APP/x", false, LargeFileKind::other, none, none, none},
        {"/A.app/Contents/Frameworks/B.app/Contents/MacOS/B", false, LargeFileKind::other, app,
         Package{"/A.app", app}, none},
        {"/A.app/Contents/Resources/M.musiclibrary/db", false, LargeFileKind::other, app,
         Package{"/A.app/Contents/Resources/M.musiclibrary", library}, none},
        {"/P.photoslibrary/Tools.app/Contents/x", false, LargeFileKind::other, library,
         Package{"/P.photoslibrary", library}, none},
    };
    for (const auto& e : examples) {
        // Names the path in a failure message, since all rows share the same four checks.
        SCOPED_TRACE(e.path);
        // Looks only at the last extension of the last path component and ignores case: Trip.MOV
        // is a video, clip.mov.txt is not, and the dot in my.folder/README does not count. The
        // name .zip alone is an archive. README.zip without any slash gives other.
        EXPECT_EQ(LargeFileKind::classify(e.path), e.kind);
        // Goes by component names alone, from the left, so a regular file named Editor.app and the
        // file in Old.app both give app. Case matters here: Foo.APP gives nothing.
        EXPECT_EQ(LargeFilesRules::listOnlyKind(e.path), e.listOnly);
        // Stricter than listOnlyKind: an app needs to be a folder itself or have Contents below
        // it, while a library needs neither Contents nor a certain file. Of nested apps the outer
        // one wins, so B.app inside A.app belongs to /A.app. A library wins over an app on either
        // side: M.musiclibrary inside A.app is its own package, and Tools.app inside a photo
        // library belongs to the library.
        EXPECT_EQ(LargeFilesRules::package(e.path, e.isDirectory), e.package);
        // The macOS rules are passed explicitly, because the default is the running system. Names
        // match as whole components: /private/var/vm is excluded, /private/var/vmx and
        // old.fseventsd are not.
        EXPECT_EQ(LargeFilesRules::exclusion(e.path, "/Users/me", PlatformPathRules::macOS()), e.exclusion);
    }
    // An empty path gives the plain fallback of each lookup, even when it is said to be a folder.
    EXPECT_EQ(LargeFileKind::classify(""), LargeFileKind::other);
    EXPECT_EQ(LargeFilesRules::listOnlyKind(""), std::nullopt);
    EXPECT_EQ(LargeFilesRules::package("", true), std::nullopt);
}

TEST(LargeFilesRules, ThisSystemsTrashesAndSystemFolders) {
    const std::string home = "/home/me";
    // The Trash appears in three forms: in the home folder, and on other volumes as .Trash-1000 or
    // as .Trash/1000. /optical shows that /opt is matched as a whole component, not as a text
    // prefix.
    const std::vector<std::pair<std::string, std::optional<SingleItemRefusal>>> cases{
        {"/home/me/.local/share/Trash/files/old.iso", SingleItemRefusal::inTrash()},
        {"/media/me/USB/.Trash-1000/files/x.mkv", SingleItemRefusal::inTrash()},
        {"/mnt/data/.Trash/1000/files/x.mkv", SingleItemRefusal::inTrash()},
        {"/var/lib/docker/overlay2/x.tar", SingleItemRefusal::protectedPlace("A system folder")},
        {"/media/me/USB/.Spotlight-V100/store.db", SingleItemRefusal::protectedPlace("A system folder")},
        {"/home/me/Videos/film.mkv", std::nullopt},
        // What lies in /var, /srv and /opt is never reclaimed, so never listed.
        {"/srv/backups/2024.tar", SingleItemRefusal::protectedPlace("A system folder")},
        {"/opt/tool/cache.bin", SingleItemRefusal::protectedPlace("A system folder")},
        {"/data/backups/2024.tar", std::nullopt},
        {"/optical/disc.iso", std::nullopt},
        // Time Machine's store is a plain folder here.
        {"/media/me/USB/Backups.backupdb/mac/disk.img", std::nullopt},
        {"/home/me/Backups.backupdb", std::nullopt},
    };
    // Without a third argument the lookup uses the rules of the system the test runs on.
    for (const auto& [path, refusal] : cases) EXPECT_EQ(LargeFilesRules::exclusion(path, home), refusal) << path;
    // The Trash of the Mac table is the Mac's alone.
    const auto& mac = PlatformPathRules::macOS();
    // A visible folder named Trash means nothing to the macOS rules; only the hidden .Trashes of a
    // volume does.
    EXPECT_EQ(LargeFilesRules::exclusion("/Volumes/X/Trash/files/old.iso", "/Users/me", mac), std::nullopt);
    EXPECT_EQ(LargeFilesRules::exclusion("/Volumes/X/.Trashes/501/old.iso", "/Users/me", mac),
              SingleItemRefusal::inTrash());
    // Created before the checks that compare English sentences, so that they do not depend on the
    // language of the machine.
    L10n::ForceEnglish english;
    // The name of the place becomes the start of the sentence.
    EXPECT_EQ(LargeFilesRules::exclusion("/etc/big.img", home)->message(), "A system folder is never reclaimed by Velmora.");
    EXPECT_EQ(LargeFilesRules::exclusion("/home/me/.local/share/Trash/files/a", home)->message(), "Already in the Trash.");
}

TEST(LargeFilesValues, SizesFiltersDatesAndOrder) {
    EXPECT_EQ(LargeFileMinSize::fromRaw(1'000'000'000), LargeFileMinSize(LargeFileMinSize::gb1));
    // Only the exact listed sizes are accepted. A binary gigabyte is not rounded to the decimal
    // one.
    EXPECT_EQ(LargeFileMinSize::fromRaw(1'073'741'824), std::nullopt);
    EXPECT_EQ(LargeFileMinSize(LargeFileMinSize::mb100).bytes(), 100'000'000);
    EXPECT_EQ(LargeFileKind::fromRaw("diskImage"), LargeFileKind(LargeFileKind::diskImage));
    // Raw names are case-sensitive, unlike file extensions.
    EXPECT_EQ(LargeFileKind::fromRaw("DiskImage"), std::nullopt);
    EXPECT_TRUE(LargeFileKind(LargeFileKind::app).isListOnly());
    EXPECT_FALSE(LargeFileKind(LargeFileKind::video).isListOnly());

    auto filter = LargeFilesFilter::defaultFilter();
    EXPECT_FALSE(filter.isFiltered());
    // Any difference from the default counts, even the date field without an age. The filter is
    // reset before each case, so only one field differs at a time.
    filter.dateField = FileDateField::modified;
    EXPECT_TRUE(filter.isFiltered());
    filter = LargeFilesFilter::defaultFilter();
    // The root folder covers every path, yet choosing it still counts as a filter.
    filter.scope = LargeFilesScope::folder("/");
    EXPECT_TRUE(filter.isFiltered());
    filter = LargeFilesFilter::defaultFilter();
    filter.kind = LargeFileKind::other;
    EXPECT_TRUE(filter.isFiltered());

    const Date added = *StoredDateCodec::date("2023-05-01 10:00:00.000");
    const Date modified = *StoredDateCodec::date("2024-02-01 10:00:00.000");
    // distantPast in the modified field stands for no date, so with no added date either there is
    // nothing to return.
    const LargeFileRow undated{"/a", 1, std::nullopt, distantPast(), LargeFileKind::other};
    EXPECT_EQ(undated.date(FileDateField::added), std::nullopt);
    EXPECT_EQ(undated.date(FileDateField::modified), std::nullopt);
    const LargeFileRow onlyAdded{"/a", 1, added, distantPast(), LargeFileKind::other};
    EXPECT_EQ(onlyAdded.date(FileDateField::added), added);
    // A missing modified date falls back to the added one. The age filter of the query has no such
    // fallback.
    EXPECT_EQ(onlyAdded.date(FileDateField::modified), added);
    const LargeFileRow both{"/a", 1, added, modified, LargeFileKind::other};
    EXPECT_EQ(both.date(FileDateField::added), added);
    EXPECT_EQ(both.date(FileDateField::modified), modified);

    // A trailing slash is ignored, but the root keeps its slash instead of getting an empty name.
    EXPECT_EQ(LargeFileRow{"/Users/me/Movies/"}.name(), "Movies");
    EXPECT_EQ(LargeFileRow{"/"}.name(), "/");

    std::vector<LargeFileRow> rows{{"/b/f", 2'000'000'000}, {"/a/f", 2'000'000'000}, {"/c/f", 3'000'000'000}};
    // The 3 GB row comes first; the two rows of 2 GB are then ordered by path, which puts /a/f
    // before /b/f.
    std::sort(rows.begin(), rows.end(), LargeFileRow::largerFirst);
    EXPECT_EQ(rows[0].path, "/c/f");
    EXPECT_EQ(rows[1].path, "/a/f");
    EXPECT_EQ(rows[2].path, "/b/f");
    // Canonically equivalent paths are not ordered either way.
    const LargeFileRow composed{"/caf\xC3\xA9", 5};
    const LargeFileRow decomposed{"/cafe\xCC\x81", 5};
    // Both spell the same name, once with a single accented letter and once with e plus a
    // combining accent. A byte comparison would put the second first, since 0x65 is below 0xC3.
    // False both ways makes them equivalent to std::sort, which may leave such a pair in either
    // order.
    EXPECT_FALSE(LargeFileRow::largerFirst(composed, decomposed));
    EXPECT_FALSE(LargeFileRow::largerFirst(decomposed, composed));
}

}  // namespace
}  // namespace velmora
