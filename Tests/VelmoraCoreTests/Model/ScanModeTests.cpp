/*
 * Checks the texts and stored names that tell the user whether a scan was full or incremental, and
 * why an incremental one was not possible. ScanMode gives the summary and the time text, and
 * IncrementalFallback gives the reason as a phrase. Raw names are parsed strictly, and a format
 * mark ties a scan to the program version. The last test covers the canonical form of scan paths.
 */
#include <gtest/gtest.h>

#include "Model/ScanMode.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/Incremental/ScanFormat.hpp"
#include "ScanEngine/Incremental/ScanRequest.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using Fallback = IncrementalFallback;

TEST(ScanMode, Summaries) {
    ScanMode full = ScanMode::full();
    // A full scan that was asked for needs no explanation, so the summary leaves the reason out.
    full.fallback = Fallback::of(Fallback::Kind::requested);
    EXPECT_EQ(full.summary(), "Full scan");

    ScanMode incremental{ScanMode::Kind::incremental, std::nullopt, std::string("B"), std::nullopt,
                         std::nullopt};
    // A changed-folder count that is not set reads as 0, and 0 takes the plural.
    EXPECT_EQ(incremental.summary(), "Updated 0 changed folders");
    incremental.changedFolders = 1;
    EXPECT_EQ(incremental.summary(), "Updated 1 changed folder");
    incremental.changedFolders = 1284;
    // Counts from a thousand up are grouped with commas.
    EXPECT_EQ(incremental.summary(), "Updated 1,284 changed folders");
}

// The text gets coarser with distance: a time for the same day, a date without the year within the
// same year, and a date with the year before that. Passing "UTC" keeps the result independent of
// the machine's time zone.
TEST(ScanMode, SinceTexts) {
    const Date now = Date{std::chrono::seconds{1'781'000'000}};  // 2026-06-09 10:13 UTC
    const std::string sameDay = ScanMode::sinceText(now - std::chrono::hours{1}, now, "UTC");
    // Looks for "9:13" so that a leading zero or a day-part suffix would not matter.
    EXPECT_NE(sameDay.find("9:13"), std::string::npos) << sameDay;
    // 98 days before 9 June is 3 March, still in 2026.
    const std::string sameYear = ScanMode::sinceText(now - std::chrono::hours{24 * 98}, now, "UTC");
    EXPECT_EQ(sameYear.find("2026"), std::string::npos) << sameYear;
    EXPECT_NE(sameYear.find("Mar"), std::string::npos) << sameYear;
    // 400 days back is 5 May 2025, so the year has to appear.
    const std::string earlier = ScanMode::sinceText(now - std::chrono::hours{24 * 400}, now, "UTC");
    EXPECT_NE(earlier.find("2025"), std::string::npos) << earlier;
}

// Case and trailing spaces count, and the two sets of names are separate: "full" is a mode but not
// a request.
TEST(ScanMode, RawValues) {
    EXPECT_EQ(ScanMode::kindFromRaw("incremental"), ScanMode::Kind::incremental);
    EXPECT_EQ(ScanMode::kindFromRaw("full"), ScanMode::Kind::full);
    EXPECT_FALSE(ScanMode::kindFromRaw("Incremental"));
    EXPECT_FALSE(ScanMode::kindFromRaw("full "));
    EXPECT_EQ(scanRequestFromRaw("fullRescan"), ScanRequest::fullRescan);
    EXPECT_FALSE(scanRequestFromRaw("full"));
    EXPECT_EQ(rawValue(ScanRequest::automatic), "automatic");
}

// Day counts stay ungrouped ("1500 days") while folder and file counts are grouped. A failure's
// text is its message alone, so an empty message gives an empty text.
TEST(IncrementalFallback, Texts) {
    const std::pair<Fallback, const char*> cases[] = {
        {Fallback::baseTooOld(0), "last full read was 0 days ago"},
        {Fallback::baseTooOld(1500), "last full read was 1500 days ago"},
        {Fallback::journalUnusable("event ids wrapped"), "change history incomplete (event ids wrapped)"},
        {Fallback::tooManyChanges(12345), "12,345 folders changed"},
        {Fallback::tooManyRows(600000), "over 600,000 changed files"},
        {Fallback::failed(""), ""},
        {Fallback::of(Fallback::Kind::requested), "full rescan requested"},
        {Fallback::of(Fallback::Kind::noBaseScan), "no earlier complete scan of these folders"},
        {Fallback::of(Fallback::Kind::baseWithoutCursor), "the earlier scan has no change history mark"},
        {Fallback::of(Fallback::Kind::formatChanged), "Velmora changed since the earlier scan"},
        {Fallback::of(Fallback::Kind::volumeChanged), "the disk's change history was reset"},
        {Fallback::of(Fallback::Kind::hardLinks), "hard links changed outside the changed folders"},
        {Fallback::of(Fallback::Kind::rootMissing), "a scanned folder moved or was removed"},
        {Fallback::of(Fallback::Kind::skipListChanged), "the skipped folders changed"},
    };
    for (const auto& [fallback, text] : cases) EXPECT_EQ(fallback.text(), text);
    // Equality covers the message as well as the kind.
    EXPECT_NE(Fallback::failed("a"), Fallback::failed("b"));
}

// A mark is "2/" followed by the version, and an empty version becomes "dev".
TEST(ScanFormat, Marks) {
    EXPECT_EQ(ScanFormat::mark("1.4+120"), "2/1.4+120");
    EXPECT_EQ(ScanFormat::mark(""), "2/dev");
    // The part after the slash depends on the build, so only the start is checked.
    EXPECT_EQ(ScanFormat::current().rfind("2/", 0), 0u);
}

// A scanned link must keep its own name, while links in the folders above it are resolved, so that
// one file has one path.
TEST(BulkFileEnumeratorCanonicalPath, ResolvesFoldersButNotTheLastLink) {
    test::TempDir dir;
    test::writeFile(dir / "real/file", "x");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    // The temporary folder may itself lie behind a link, so the expected paths start from its
    // resolved form.
    const std::string real = std::filesystem::canonical(dir.path()).string();
    EXPECT_EQ(BulkFileEnumerator::canonicalPath((dir / "link/file").string()), real + "/real/file");
    // The link is the last component here, so it stays "link" instead of becoming "real".
    EXPECT_EQ(BulkFileEnumerator::canonicalPath((dir / "link").string()), real + "/link");
    // A trailing slash is dropped, except for the root, where it is the whole path.
    EXPECT_EQ(BulkFileEnumerator::canonicalPath((dir / "real/").string()), real + "/real");
    EXPECT_EQ(BulkFileEnumerator::canonicalPath("/"), "/");
    EXPECT_FALSE(BulkFileEnumerator::canonicalPath((dir / "missing").string()));
}

}  // namespace
}  // namespace velmora
