/*
 * Classifies literal paths and compares the result with an expected category, once through the
 * normal entry point and once through the character-level form. A seeded random test then glues
 * rule fragments together and only asks whether the byte form and the character form agree. The
 * remaining tests pin the building blocks: the per-application segment, the table sizes and ends,
 * and the English names. Paths are plain strings throughout, so nothing has to exist on disk.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Classification/CategoryRules.hpp"
#include "Model/L10n.hpp"

namespace velmora {
namespace {

// One row of the table; path ends at its first NUL byte, so a name holding one cannot be written
// here.
struct Case {
    const char* path;
    Category expected;
};

// Rows group by the rule they exercise, and many hold a path that two rules could claim. For
// example, Caches/com.apple.Safari has a dot in the segment after the marker and gives apps, while
// Caches/Homebrew has none, falls through to the fragments and gives devCache. In the row with two
// markers the first segment is "Data", so the later com.x.y is not looked at and the path stays
// systemData. Extensions count only when no fragment matched: x.pdf below go/pkg/mod is devCache,
// not documents.
const std::vector<Case> kCases{
    // Per-application cache and log folders beat every fragment.
    {"/Users/a/Library/Caches/com.apple.Safari/Cache.db", Category::apps},
    {"/Users/a/Library/Caches/Homebrew/downloads/x.tar.gz", Category::devCache},
    {"/Users/a/Library/Caches/", Category::systemData},
    {"/Users/a/Library/Caches", Category::systemData},
    {"/Users/a/Library/Logs/com.example.tool/run.log", Category::apps},
    {"/Users/a/Library/Logs/DiagnosticReports/x.ips", Category::systemData},
    // Only the first occurrence of a marker is examined.
    {"/Users/a/Library/Caches/Data/Library/Caches/com.x.y/f", Category::systemData},
    {"/Users/a/Library/Caches/Yarn/v6/pkg.tgz", Category::devCache},
    {"/Users/a/Library/Caches/JetBrains/IdeaIC/x", Category::devCache},
    // The Linux places of the same caches, where the detectors find them.
    {"/home/a/.cache/JetBrains/IntelliJIdea2024.1/caches/x", Category::devCache},
    {"/home/a/.cache/yarn/v6/pkg.tgz", Category::devCache},
    {"/home/a/.cache/Homebrew/downloads/x.tar.gz", Category::devCache},
    {"/home/a/.config/Code/CachedData/x", Category::devCache},
    {"/home/a/.config/Code/User/settings.json", Category::other},
    // "/Applications/" beats everything, extensions included.
    {"/Applications/Player.app/Contents/Resources/intro.mp4", Category::apps},
    {"/Users/a/Movies/clip.MOV", Category::media},
    {"/Users/a/Documents/report.pdf", Category::documents},
    {"/Users/a/Pictures/IMG_0001.HEIC", Category::media},
    {"/Users/a/Documents/Budget.numbers", Category::documents},
    // Table order.
    {"/Users/a/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", Category::devCache},
    // Docker Desktop for Linux: its disk image is no photo "raw" file.
    {"/home/a/.docker/desktop/vms/0/data/Docker.raw", Category::devCache},
    {"/home/a/.docker/desktop/log/host/vm.log", Category::devCache},
    {"/home/a/Pictures/shot.raw", Category::media},
    {"/home/a/.docker/config.json", Category::other},
    {"/Users/a/Library/Containers/com.example.notes/Data/x", Category::apps},
    {"/Users/a/Library/Application Support/MobileSync/Backup/abc/Manifest.db", Category::systemData},
    {"/Users/a/Library/Application Support/Code/User/settings.json", Category::apps},
    {"/Users/a/Library/Application Support/Code/CachedData/x", Category::devCache},
    {"/Users/a/Library/Developer/Xcode/DerivedData/App-abc/Build", Category::devCache},
    {"/Users/a/.npm/_cacache/index-v5/a", Category::devCache},
    {"/Users/a/go/pkg/mod/cache/m", Category::devCache},
    {"/srv/go/pkg/mod/x.pdf", Category::devCache},
    {"/Users/a/.ollama/models/blobs/sha256-1", Category::devCache},
    {"/Users/a/.ollama", Category::other},
    {"/Users/a/.claude/projects/x.md", Category::devCache},
    {"/Volumes/com.apple.TimeMachine.localsnapshots/x", Category::systemData},
    {"/private/var/folders/xy/abc/T/tmp.1", Category::systemData},
    {"/private/var/vm/sleepimage", Category::systemData},
    {"/Library/Logs/install", Category::systemData},
    // A dotted name right below a logs folder reads as a per-application folder.
    {"/Library/Logs/x.log", Category::apps},
    {"/Users/a/.Trash/old.zip", Category::systemData},
    {"/Volumes/Disk/.Trashes/501/x", Category::systemData},
    // Extensions.
    {"/Users/a/file.", Category::other},
    {"/Users/a/archive.tar.gz", Category::other},
    {"/Users/a/notes", Category::other},
    {"/Users/a/a.b/c", Category::other},
    {"/Users/a/x.numbersx", Category::other},
    {"/Users/a/Music/song.mp3/", Category::media},
    {"/Users/a/.md", Category::documents},
    {"", Category::other},
    {"/", Category::other},
    {"relative.mp4", Category::media},
    // Non-ASCII paths take the character-level form.
    {"/Users/a/Library/Caches/com.café.app/x", Category::apps},
    {"/Users/a/Musik/Lied für dich.FLAC", Category::media},
    {"/Users/a/Bilder/café", Category::other},
    // KELVIN SIGN lower-cases to "k": "\xE2\x84\xAA" is U+212A.
    {"/Users/ä/Vortrag.\xE2\x84\xAA"
     "ey",
     Category::documents},
    // Bytes that are not UTF-8 never match an extension.
    {"/Users/a/\xFF\xFE.mp4", Category::media},
    {"/Users/a/x.\xFFmp4", Category::other},
};

TEST(CategoryRules, ClassifiesPathsByTheRuleTableInOrder) {
    for (const auto& c : kCases) {
        // Both calls are needed: classify may pick a quicker form for an ASCII path, so only the
        // direct call proves the character-level form on these rows too. The path is printed
        // because the loop goes on after a failed row.
        EXPECT_EQ(CategoryRules::classify(c.path), c.expected) << c.path;
        EXPECT_EQ(CategoryRules::classifyGeneral(c.path), c.expected) << c.path;
    }
}

// Paths built from pieces of the rules, so that fragments, markers and
// extensions meet in every order; both forms must agree on each.
TEST(CategoryRules, ByteAndCharacterFormsAgree) {
    // Some pieces end in a slash and some do not, so markers also arise across a join: "/Library"
    // followed by "/Caches/" and "/a.b" gives a dotted per-application folder, "/go" with "/pkg"
    // and "/mod" gives a module cache. Keep new pieces ASCII, since classifyASCII is called on the
    // result directly.
    std::vector<std::string> pieces{"/Library",
                                    "/Caches",
                                    "/Caches/",
                                    "/Logs/",
                                    "/com.x.y",
                                    "/Data",
                                    "/a.b",
                                    "/.Trash",
                                    "/.Trashes",
                                    "/go",
                                    "/pkg",
                                    "/mod",
                                    "/.cargo",
                                    "/git",
                                    "/Applications",
                                    "/Containers/",
                                    "/Application Support/",
                                    "/Code/Cache",
                                    "/x.MP4",
                                    "/y.Pdf",
                                    "/z.",
                                    "/.npm/_cacache",
                                    "/private/var/log",
                                    "."};
    // Taking the fragments from the live table lets a new rule join the test by itself; with 49
    // rules there are 73 pieces to draw from.
    for (const auto& rule : CategoryRules::prefixRules) pieces.emplace_back(rule.fragment);
    // The fixed seed makes a failure repeatable. The standard fixes this generator's output, and
    // the plain remainder below keeps it so, where a library distribution could draw differently
    // on each platform.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string path;
        // The remainder is 0 to 5, so a path has one to six pieces and is not empty.
        const int count = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) path += pieces[random() % pieces.size()];
        // Agreement is all this proves; a mistake made alike in both forms shows up only in the
        // table test above.
        EXPECT_EQ(CategoryRules::classifyASCII(path), CategoryRules::classifyGeneral(path)) << path;
    }
}

// The segment runs from the end of the marker to the next slash, or to the end of the path when no
// slash follows.
TEST(CategoryRules, PerApplicationSegment) {
    EXPECT_EQ(CategoryRules::perAppBundleIdSegment("/u/Library/Caches/com.a.b/x", "/Library/Caches/"),
              "com.a.b");
    EXPECT_EQ(CategoryRules::perAppBundleIdSegment("/u/Library/Caches/com.a.b", "/Library/Caches/"),
              "com.a.b");
    // An empty segment gives no value, and neither does a path that lacks the marker's closing
    // slash.
    EXPECT_FALSE(CategoryRules::perAppBundleIdSegment("/u/Library/Caches/", "/Library/Caches/"));
    EXPECT_FALSE(CategoryRules::perAppBundleIdSegment("/u/Library/Caches", "/Library/Caches/"));
    // The first marker decides, so the answer is "Data" and not "a.b". It is returned although it
    // has no dot: whoever calls this must test for the dot itself.
    EXPECT_EQ(CategoryRules::perAppBundleIdSegment("/u/Library/Logs/Data/Library/Logs/a.b", "/Library/Logs/"),
              "Data");
}

// Adding or removing a rule or extension means changing these counts as well. The two ends matter
// because order decides: "/Applications/" comes first and beats the rest, while "/.Trash" comes
// last and yields to every other fragment. Having no closing slash, it is also found in
// "/.Trashes".
TEST(CategoryRules, TablesHoldTheirFixedSizes) {
    EXPECT_EQ(CategoryRules::prefixRules.size(), 49u);
    EXPECT_EQ(CategoryRules::prefixRules.front().fragment, "/Applications/");
    EXPECT_EQ(CategoryRules::prefixRules.back().fragment, "/.Trash");
    EXPECT_EQ(CategoryRules::mediaExtensions.size(), 23u);
    EXPECT_EQ(CategoryRules::documentExtensions.size(), 14u);
}

TEST(Category, DisplayNamesAreEnglishKeys) {
    // Must stay a named local, as an unnamed object would be destroyed before the first name is
    // compared.
    L10n::ForceEnglish english;
    EXPECT_EQ(Categories::displayName(Category::systemData), "System Data");
    EXPECT_EQ(Categories::displayName(Category::devCache), "Developer Caches");
    EXPECT_EQ(Categories::displayName(Category::apps), "Apps");
}

}  // namespace
}  // namespace velmora
