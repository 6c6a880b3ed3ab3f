/*
 * Checks how a path is matched to a signature row: the path is brought to the platform's canonical
 * form, compared with patterns compiled for the given home folder, and for some rows confirmed by
 * marker files. The compiled table is shared state that is reused while the home stays the same,
 * so the tests also count compilations, including under concurrent first use. Calls without a
 * rules argument expect Linux behaviour, and the macOS rules are passed in explicitly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <thread>
#include <vector>

#include "PathSignatures/PathSignatures.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "TestSupport.hpp"

using velmora::PathSignatures;
using velmora::PlatformPathRules;

namespace {

// Returns a reference into the shared table, and throws for an unknown id so that a renamed row
// fails by name.
const velmora::PathSignature& row(const std::string& id) {
    for (const auto& s : PathSignatures::all()) {
        if (s.id == id) return s;
    }
    throw std::runtime_error("no row " + id);
}

// A probe that denies every marker, which keeps these tests off the disk. Rows that need a marker
// cannot be confirmed through it.
const auto noMarkers = [](const std::string&) { return false; };

}  // namespace

TEST(PathSignatures, CanonicalFormFollowsThePlatformTable) {
    const auto& mac = PlatformPathRules::macOS();
    EXPECT_EQ(PathSignatures::canonical("/var/folders/x", mac), "/private/var/folders/x");
    EXPECT_EQ(PathSignatures::canonical("/tmp", mac), "/private/tmp");
    EXPECT_EQ(PathSignatures::canonical("/etc/hosts", mac), "/private/etc/hosts");
    // The prefix has to end at a component boundary: "/variable" begins with "/var" but is a
    // different folder.
    EXPECT_EQ(PathSignatures::canonical("/variable", mac), "/variable");
    EXPECT_EQ(PathSignatures::canonical("/VAR/x", mac), "/VAR/x");  // case-sensitive
    EXPECT_EQ(PathSignatures::canonical("/private/var/x", mac), "/private/var/x");
    EXPECT_EQ(PathSignatures::canonical("/var/../x", mac), "/private/var/../x");  // nothing else normalised
    // A relative path has no leading slash and stays as it is.
    EXPECT_EQ(PathSignatures::canonical("var/x", mac), "var/x");
    // Linux keeps /var, /tmp and /etc where they are.
    EXPECT_EQ(PathSignatures::canonical("/var/folders/x"), "/var/folders/x");
    EXPECT_EQ(PathSignatures::canonical("/tmp"), "/tmp");
}

TEST(PathSignatures, OnLinuxMacOSPrivateRowsDoNotClaimVarOrTmp) {
    EXPECT_FALSE(PathSignatures::match("/var/folders/ab", "/home/me", noMarkers));
    EXPECT_FALSE(PathSignatures::match("/tmp/claude-1000/x/tasks", "/home/me", noMarkers));
    // The row itself is still there on Linux. It claims a path that is spelled with /private,
    // since no rewriting is needed to reach its pattern.
    const auto written = PathSignatures::match("/private/var/folders/ab", "/home/me", noMarkers);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->signature.id, "var.folders");
    // The home folder rows follow the home folder that is passed in.
    const auto cache = PathSignatures::match("/home/me/.cache/uv/x", "/home/me", noMarkers);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->signature.id, "uv.cache");
    EXPECT_EQ(cache->matchedPath, "/home/me/.cache/uv");
}

TEST(PathSignatures, ResultCarriesTheWholeRowAndKeepsTheAskedLetterCase) {
    const auto match = PathSignatures::match("/Users/Me/LIBRARY/Developer/Xcode/DerivedData/App-abc/Build",
                                             "/Users/me", noMarkers, PlatformPathRules::macOS());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->signature, row("xcode.derivedData"));
    // The matched part is cut from the path that was asked about, not built from the pattern or
    // the home folder, so "Me" and "LIBRARY" survive although the home was given as "/Users/me".
    EXPECT_EQ(match->matchedPath, "/Users/Me/LIBRARY/Developer/Xcode/DerivedData");
    // The path goes on below the matched folder with App-abc/Build, so the row covers it without
    // naming it exactly.
    EXPECT_FALSE(match->isExact);
}

TEST(PathSignatures, SwitchingHomeFoldersRecompiles) {
    const auto a = PathSignatures::match("/home/a/.npm/x", "/home/a", noMarkers);
    const auto b = PathSignatures::match("/home/b/.npm/x", "/home/b", noMarkers);
    ASSERT_TRUE(a && b);
    // Checked after the second call on purpose: compiling for another home must leave an earlier
    // result's path intact.
    EXPECT_EQ(a->matchedPath, "/home/a/.npm");
    EXPECT_EQ(b->matchedPath, "/home/b/.npm");
    // Patterns of the previous home must not linger once the home has changed.
    EXPECT_FALSE(PathSignatures::match("/home/a/.npm/x", "/home/b", noMarkers));
}

TEST(PathSignatures, ConcurrentFirstUseCompilesTheTableOnce) {
    // A home that no other test here uses, so the table cannot already be compiled for it when the
    // threads start.
    const std::string home = "/home/first-use-from-many-threads";
    // The counter covers earlier compilations too, so the test compares differences rather than
    // absolute values.
    const auto before = PathSignatures::compilationCount();
    constexpr int threads = 8;
    // The count must equal the number of workers: with fewer arrivals, all of them would wait
    // forever. It releases them together to make the first use a real race.
    std::latch start(threads);
    // Sized up front so that each thread writes its own element and the vector neither grows nor
    // needs a lock.
    std::vector<std::optional<velmora::PathSignatureMatch>> results(threads);
    {
        // Leaving this block joins the threads, and the counter and results may be read only after
        // that. The latch and the results are declared earlier and so outlive the workers.
        std::vector<std::jthread> workers;
        for (int i = 0; i < threads; ++i) {
            // The index is captured by value because the loop changes it while the workers run.
            workers.emplace_back([&, i] {
                start.arrive_and_wait();
                results[i] = PathSignatures::match(home + "/.cargo/registry/src", home, noMarkers);
            });
        }
    }
    EXPECT_EQ(PathSignatures::compilationCount() - before, 1u);
    for (const auto& r : results) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->signature.id, "cargo.registry");
    }
    // Later calls with the same home reuse the table.
    PathSignatures::match(home + "/x", home, noMarkers);
    EXPECT_EQ(PathSignatures::compilationCount() - before, 1u);
}

TEST(PathSignatures, WithoutAProbeMarkersAreLookedUpOnDisk) {
    velmora::test::TempDir dir;
    const std::string project = (dir / "proj").string();
    std::filesystem::create_directories(project + "/.gradle");
    // The folder name fits the pattern, but without a marker on disk the row does not apply.
    EXPECT_FALSE(PathSignatures::match(project + "/.gradle", "/home/nobody"));
    // An empty file is enough, as its presence counts and not its content. This marker lies beside
    // .gradle, in the project folder.
    velmora::test::writeFile(project + "/settings.gradle.kts", "");
    const auto match = PathSignatures::match(project + "/.gradle", "/home/nobody");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->signature.id, "gradle.project");

    std::filesystem::create_directories(project + "/.venv");
    EXPECT_FALSE(PathSignatures::match(project + "/.venv", "/home/nobody"));
    // Here the marker lies inside the matched folder itself, so both places have to be searched.
    velmora::test::writeFile(project + "/.venv/pyvenv.cfg", "home = /usr/bin\n");
    ASSERT_TRUE(PathSignatures::match(project + "/.venv", "/home/nobody"));
    EXPECT_EQ(PathSignatures::match(project + "/.venv", "/home/nobody")->signature.id, "python.venv");
}

TEST(PathSignatures, MatchesExactlyLooksAtTheWholePathOnly) {
    const auto& mac = PlatformPathRules::macOS();
    // Under the macOS rules neither the lower-case letters nor the trailing slash prevents an
    // exact match.
    EXPECT_TRUE(PathSignatures::matchesExactly(row("user.caches"), "/Users/me/library/caches/", "/Users/me", mac));
    EXPECT_FALSE(PathSignatures::matchesExactly(row("user.caches"), "/Users/me/Library/Caches/x", "/Users/me", mac));
    EXPECT_TRUE(PathSignatures::matchesExactly(row("var.folders"), "/var/folders", "/Users/me", mac));
    // The default rules leave /var alone, so the same path no longer equals the row's
    // /private/var/folders.
    EXPECT_FALSE(PathSignatures::matchesExactly(row("var.folders"), "/var/folders", "/Users/me"));
    // Markers are not probed: the pattern alone decides.
    EXPECT_TRUE(PathSignatures::matchesExactly(row("gradle.project"), "/nowhere/.gradle", "/Users/me", mac));
    EXPECT_TRUE(PathSignatures::matchesExactly(row("claude.config"), "/Users/me/.claude.json", "/Users/me", mac));
}
