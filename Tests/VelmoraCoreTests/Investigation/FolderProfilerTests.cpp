// The folder profiler: which family each file lands in, which age bucket,
// and which build projects it records.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "Investigation/FolderProfiler.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Feeds paths, sizes and date texts to a folder profiler and checks what it adds up: bytes and
// files per type family, bytes per age bucket, and the number of distinct build projects. A
// profiler accumulates across calls to add, so each test, and each row of a table that needs its
// own result, starts with a new one. All of them are built with this fixed instant, which keeps
// the age limits the same on every run.
const Date now = Date{std::chrono::seconds(1'740'787'200)};  // 2025-03-01T00:00:00Z

// Profiles one file alone, so the mix has a single slice and its family is the answer for the
// path. at() throws on an empty mix, which fails the test instead of reading past the end.
FileTypeFamily familyOf(const std::string& path) {
    FolderProfiler profiler(now);
    profiler.add(path, 1, std::nullopt, std::nullopt);
    const auto mix = profiler.typeMix();
    return mix.at(0).family;
}

TEST(FolderProfilerTests, FamilyFromTheLastExtensionOrAnEnclosingFolder) {
    // Extensions match in any case (.JPG, .RAW), enclosing folders only as spelled:
    // Disk.sparsebundle makes its band file a disk image, Disk.SPARSEBUNDLE does not. A folder
    // outranks the extension (README.md under node_modules is codeBuild), and of two such folders
    // the outer one decides. For .raw the start of the name matters: Docker.raw is a disk image,
    // dock.raw a photo.
    const struct {
        const char* path;
        FileTypeFamily family;
    } cases[] = {
        {"/p/IMG_0001.JPG", FileTypeFamily::images},
        {"/p/backup.tar.gz", FileTypeFamily::archives},
        {"/p/name.", FileTypeFamily::other},
        {"/p/Makefile", FileTypeFamily::other},
        {"/p/.profile", FileTypeFamily::other},
        {"/p/.hidden.mp4", FileTypeFamily::video},
        {"/p/Docker.raw", FileTypeFamily::diskImages},
        {"/p/DOCKER-disk.RAW", FileTypeFamily::diskImages},
        {"/p/photo.raw", FileTypeFamily::images},
        {"/p/dock.raw", FileTypeFamily::images},
        {"/p/Module.SwiftModule", FileTypeFamily::codeBuild},
        {"/p/x.sqlite3-wal", FileTypeFamily::databases},
        {"/p/x.abcdefghijklmnopq", FileTypeFamily::other},
        {"/p/vm.qcow2", FileTypeFamily::diskImages},
        {"/p/web/node_modules/react/README.md", FileTypeFamily::codeBuild},
        {"/p/Disk.sparsebundle/bands/0", FileTypeFamily::diskImages},
        {"/p/Disk.SPARSEBUNDLE/bands/0", FileTypeFamily::other},
        {"/p/Disk.sparsebundle/node_modules/a.mp4", FileTypeFamily::diskImages},
        {"a.mp4", FileTypeFamily::other},  // the first byte is never part of the name
        {"", FileTypeFamily::other},
    };
    for (const auto& c : cases) EXPECT_EQ(familyOf(c.path), c.family) << c.path;
}

TEST(FolderProfilerTests, RecordsTheProjectInFrontOfEachBuildFolder) {
    // The three files in the first row share the root /u/web and count once, though they lie in
    // two packages. The row expecting 0 holds tool caches and installed packages: they still count
    // as codeBuild but belong to no project, even where a folder named build or target follows.
    const struct {
        std::vector<std::string> paths;
        std::int64_t projects;
    } cases[] = {
        {{"/u/web/node_modules/a/x.js", "/u/web/node_modules/b/y.js", "/u/web/node_modules/a/z.js"}, 1},
        {{"/u/web/node_modules/x.js", "/u/api/target/debug/app"}, 2},
        // The project of DerivedData is the folder that follows it.
        {{"/u/Library/Developer/Xcode/DerivedData/App-abc/Build/x.o",
          "/u/Library/Developer/Xcode/DerivedData/Other-def/Build/y.o"},
         2},
        {{"/u/app/__pycache__/m.pyc", "/u/.gradle/caches/x.jar", "/u/Caches/tool/build/x",
          "/u/.cargo/registry/src/crate/target/x", "/u/lib/site-packages/pkg/build/z"},
         0},
        {{"node_modules/x.js"}, 1},  // a build folder first: the empty project root
    };
    for (const auto& c : cases) {
        FolderProfiler profiler(now);
        for (const auto& path : c.paths) profiler.add(path, 10, std::nullopt, std::nullopt);
        EXPECT_EQ(profiler.projectCount(), c.projects) << c.paths.front();
        ASSERT_EQ(profiler.typeMix().size(), 1u) << c.paths.front();
        EXPECT_EQ(profiler.typeMix()[0].family, FileTypeFamily::codeBuild) << c.paths.front();
    }
}

TEST(FolderProfilerTests, ProjectCountStopsAtTenThousand) {
    FolderProfiler profiler(now);
    // Each pass names a new project, 50 more than the limit. Only the project count stops there;
    // the files go on being counted.
    for (int i = 0; i < 10'050; ++i) profiler.add(fmt::format("/u/p{}/build/o", i), 1, std::nullopt, std::nullopt);
    EXPECT_EQ(profiler.projectCount(), 10'000);
    EXPECT_EQ(profiler.fileCount(), 10'050);
}

TEST(FolderProfilerTests, AgeBucketsByByteComparisonWithTheNewerBucketAtEachLimit) {
    const auto text = [](Date date) { return StoredDateCodec::text(date); };
    const std::string distant = StoredDateCodec::distantPastText();
    // The two date fields differ in one row: the distant past is an old date when added, but no
    // date at all when modified. The text "2025" sorts before every full date of that year, so it
    // misses the 30-day limit in January 2025 and lands in last6Months.
    const struct {
        std::optional<std::string> date;
        AgeBucket added;
        AgeBucket modified;
    } cases[] = {
        {text(now - 7 * 24h), AgeBucket::last7Days, AgeBucket::last7Days},
        {text(now - 7 * 24h - 1ms), AgeBucket::last30Days, AgeBucket::last30Days},
        {text(now - 100 * 24h), AgeBucket::last6Months, AgeBucket::last6Months},
        {text(now - 200 * 24h), AgeBucket::lastYear, AgeBucket::lastYear},
        {text(now - 365 * 24h - 1s), AgeBucket::older, AgeBucket::older},
        {distant, AgeBucket::older, AgeBucket::undated},
        {text(now).substr(0, 4), AgeBucket::last6Months, AgeBucket::last6Months},  // a prefix sorts first
        {text(now - 30 * 24h).substr(0, 8), AgeBucket::last6Months, AgeBucket::last6Months},
        {"\xc3\xa9t\xc3\xa9 2020", AgeBucket::last7Days, AgeBucket::last7Days},  // bytes compare unsigned
        {std::string(), AgeBucket::undated, AgeBucket::undated},
        {std::nullopt, AgeBucket::undated, AgeBucket::undated},
    };
    for (const auto& c : cases) {
        FolderProfiler profiler(now);
        // The view borrows the string held in the table, which outlives the profiler. An empty
        // string stays a present but empty view, distinct from nullopt, and both must end up
        // undated.
        const auto view = c.date ? std::optional<std::string_view>(*c.date) : std::nullopt;
        profiler.add("/p/a.txt", 100, view, view);
        EXPECT_EQ(profiler.ageProfile(FileDateField::added).bytes(c.added), 100) << c.date.value_or("none");
        EXPECT_EQ(profiler.ageProfile(FileDateField::modified).bytes(c.modified), 100) << c.date.value_or("none");
        EXPECT_EQ(profiler.ageProfile(FileDateField::modified).field(), FileDateField::modified);
    }
}

TEST(FolderProfilerTests, TypeMixKeepsEmptyFilesAndOrdersEqualBytesByFamily) {
    FolderProfiler profiler(now);
    profiler.add("/p/a.png", 5, std::nullopt, std::nullopt);
    profiler.add("/p/b.mov", 5, std::nullopt, std::nullopt);
    profiler.add("/p/c.db", 0, std::nullopt, std::nullopt);
    profiler.add("/p/d.db", 0, std::nullopt, std::nullopt);
    profiler.add("/p/e.zip", 9, std::nullopt, std::nullopt);
    // The .png was added before the .mov with equal bytes, yet video comes first, so family breaks
    // the tie and not the order of adding. The two empty databases keep a slice with 0 bytes and a
    // count of 2.
    const std::vector<TypeMixSlice> expected{{FileTypeFamily::archives, 9, 1},
                                             {FileTypeFamily::video, 5, 1},
                                             {FileTypeFamily::images, 5, 1},
                                             {FileTypeFamily::databases, 0, 2}};
    EXPECT_EQ(profiler.typeMix(), expected);
    EXPECT_EQ(profiler.bytes(), 19);
    EXPECT_EQ(profiler.fileCount(), 5);
}

}  // namespace
}  // namespace velmora
