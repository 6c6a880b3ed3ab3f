// What preview and reclaim refuse before anything can move: chosen paths
// that are never reclaimed, an empty "path:", scan ids the index does not
// hold; and a file whose name is not UTF-8, which must still be found and
// moved by its real bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "ScratchUser.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::ProgramResult;
using test::readFile;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// A scratch user: HOME, the data folder (so the Trash) and the index are
// temporary; the home folder holds one project and is scanned as "S".
struct NeverReclaimed : test::ScratchUser {
    NeverReclaimed() { db = data + "/index/index.sqlite"; }
    void SetUp() override {
        writeFile(home + "/Projects/old/build.o", std::string(8000, 'o'));
        fs::create_directories(data + "/index");
        const auto scan = velmora({"scan", home, "--scan-id", "S"});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }
    // `head` followed by the chosen includes.
    ProgramResult run(std::vector<std::string> head, const std::vector<std::string>& includes) {
        head.insert(head.end(), includes.begin(), includes.end());
        return velmora(head);
    }
    // Preview and reclaim of `includes` both end with the `leftOut` lines and
    // plan nothing; the preview's lines are returned for further checks.
    std::vector<std::string> expectAllLeftOut(const std::vector<std::string>& includes,
                                              const std::vector<std::string>& leftOut) {
        const auto preview = run({"preview", "--scan-id", "S"}, includes);
        EXPECT_EQ(preview.exitCode, 0) << preview.err;
        const auto shown = lines(preview.out);
        EXPECT_GE(shown.size(), leftOut.size() + 2) << preview.out;
        if (shown.size() < leftOut.size() + 2) return shown;
        EXPECT_EQ(shown[1], "Items:   0");
        EXPECT_EQ(
            std::vector<std::string>(shown.end() - static_cast<std::ptrdiff_t>(leftOut.size()), shown.end()),
            leftOut)
            << preview.out;

        const auto reclaim = run({"reclaim", "--scan-id", "S", "--yes"}, includes);
        EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
        std::vector<std::string> expected = leftOut;
        expected.push_back("Plan is empty - nothing to reclaim.");
        EXPECT_EQ(lines(reclaim.out), expected);
        return shown;
    }
    bool trashIsEmpty() const {
        const fs::path files = data + "/Trash/files";
        return !fs::exists(files) || fs::is_empty(files);
    }
};

// System and top-level folders are left out with the single-item sentence,
// whoever runs the tool (CI runs it as root); nothing reaches the Trash.
TEST_F(NeverReclaimed, SystemAndTopLevelFoldersAreNeitherPlannedNorMoved) {
    const std::vector<std::string> includes{"--include", "path:/usr", "--include", "path:/", "--include",
                                            "path:/snap/x", "--include", "path:" + home, "--include",
                                            "path:" + data + "/index"};
    const std::vector<std::string> leftOut{
        "Never reclaimed, left out: 5",
        "  /usr: A system folder is never reclaimed by Velmora.",
        "  /: A top-level folder is never reclaimed by Velmora.",
        "  /snap/x: A system folder is never reclaimed by Velmora.",
        "  " + home + ": Your home folder is never reclaimed by Velmora.",
        "  " + data + "/index: Velmora's own index is never reclaimed by Velmora."};

    const auto shown = expectAllLeftOut(includes, leftOut);
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[4], "");
    EXPECT_EQ(shown[5], "");
    EXPECT_TRUE(trashIsEmpty());
    EXPECT_TRUE(fs::exists("/usr/bin"));
    EXPECT_TRUE(fs::exists(db));

    // Beside them, an ordinary folder is still planned and moved.
    std::vector<std::string> mixedIncludes = includes;
    mixedIncludes.insert(mixedIncludes.end(), {"--include", "path:" + home + "/Projects/old"});
    const auto mixed = run({"reclaim", "--scan-id", "S", "--yes"}, mixedIncludes);
    EXPECT_EQ(mixed.exitCode, 0) << mixed.err;
    EXPECT_NE(mixed.out.find("Reclaimed: "), std::string::npos) << mixed.out;
    EXPECT_FALSE(fs::exists(home + "/Projects/old"));
    EXPECT_TRUE(fs::exists(data + "/Trash/files/old/build.o"));
    EXPECT_TRUE(fs::exists("/usr/bin"));
}

// Every folder directly below "/" is a top-level folder, whatever its name
// (a scan of "/" as root holds /lost+found), and a developer-cache row that
// points at the index's write-ahead log or into the Trash is left out as a
// chosen path is; nothing moves.
TEST_F(NeverReclaimed, TopLevelFoldersOfAnyNameAndRowsOfOurOwnFilesAreLeftOut) {
    const std::string trashed = data + "/Trash/files/old-backup.tar";
    writeFile(trashed, std::string(3000, 't'));
    {
        IndexStore store(db);
        for (const auto& path : {db + "-wal", trashed}) {
            DevCacheRecord row;
            row.scanId = "S";
            row.detectorName = "ClaudeCode";
            row.path = path;
            row.sizeBytes = path == trashed ? 1000 : 2000;  // the larger row comes first
            row.safety = "auto";
            row.cleanCommandJSON = R"({"removeDirectory":{}})";
            DevCacheStore::write(store, row);
        }
    }
    const std::vector<std::string> includes{"--include",  "path:/lost+found", "--include",
                                            "path:/srv2", "--include",        "dev-cache:ClaudeCode"};
    const std::vector<std::string> leftOut{
        "Never reclaimed, left out: 4", "  /lost+found: A top-level folder is never reclaimed by Velmora.",
        "  /srv2: A top-level folder is never reclaimed by Velmora.",
        "  " + db + "-wal: Velmora's own index is never reclaimed by Velmora.",
        "  " + trashed + ": What is in the Trash is never reclaimed by Velmora."};

    expectAllLeftOut(includes, leftOut);
    EXPECT_EQ(readFile(trashed), std::string(3000, 't'));
    EXPECT_TRUE(fs::exists(db));
}

// With --db in the home folder itself, the home folder's own files can be
// reclaimed; only the index (and what holds it) is left out, named as such.
struct IndexInHome : NeverReclaimed {
    IndexInHome() { db = home + "/velmora.sqlite"; }
};

TEST_F(IndexInHome, OnlyTheIndexIsLeftOut) {
    const auto preview = velmora({"preview", "--scan-id", "S", "--include", "path:" + home + "/Projects/old",
                                  "--include", "path:" + db});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_NE(preview.out.find("Items:   1\n"), std::string::npos) << preview.out;
    EXPECT_NE(preview.out.find("  " + db + ": Velmora's own index is never reclaimed by Velmora.\n"),
              std::string::npos)
        << preview.out;

    const auto reclaim =
        velmora({"reclaim", "--scan-id", "S", "--include", "path:" + home + "/Projects/old", "--yes"});
    EXPECT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_FALSE(fs::exists(home + "/Projects/old"));
    EXPECT_TRUE(fs::exists(data + "/Trash/files/old/build.o"));
    EXPECT_TRUE(fs::exists(db));
}

// An empty "path:" (an unset shell variable) would name the working folder:
// it is refused as no selector, and nothing moves.
TEST_F(NeverReclaimed, AnEmptyPathSelectsNothing) {
    const std::string tail =
        ". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or path:<absolute path>.\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"preview", "--scan-id", "S", "--include", "path:"},
             {"reclaim", "--scan-id", "S", "--include", "path:", "--yes"},
             {"preview", "--scan-id", "S", "--include", "path: ", "--include", "all-dev-caches"}}) {
        const auto run = velmora(args);
        EXPECT_EQ(run.exitCode, 64) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        // The refusal shows the selector as every name is: its last space visibly.
        const std::string shown = args[4] == "path: " ? "path:\\x20" : args[4];
        EXPECT_EQ(run.err, "velmora-scan: " + args[0] + ": Invalid selector \"" + shown + "\"" + tail);
    }
    EXPECT_TRUE(trashIsEmpty());
    EXPECT_TRUE(fs::exists(home + "/Projects/old/build.o"));
}

// A scan id the index does not hold is refused by every command that works
// on one, before a phase stores rows for it or a plan is built from it.
TEST_F(NeverReclaimed, AnUnknownScanIdIsRefused) {
    const std::vector<std::vector<std::string>> commands{
        {"classify", "--scan-id", "NOPE"},
        {"rollup", "--scan-id", "NOPE"},
        {"dev-caches", "--scan-id", "NOPE"},
        {"preview", "--scan-id", "NOPE", "--include", "all-dev-caches"},
        {"reclaim", "--scan-id", "NOPE", "--include", "path:" + home + "/Projects/old", "--yes"},
    };
    for (const auto& args : commands) {
        const auto run = velmora(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_EQ(run.err, "error: The index holds no scan with the id NOPE.\n") << args[0];
    }
    IndexStore store(db);
    EXPECT_TRUE(DevCacheStore::devCaches(store, "NOPE").empty());
    EXPECT_TRUE(AppRollupStore::appRollups(store, "NOPE").empty());
    EXPECT_TRUE(fs::exists(home + "/Projects/old/build.o"));
    EXPECT_TRUE(trashIsEmpty());
}

// A name with the byte 0xFF is stored with its raw bytes, previewed with the
// byte written out and moved to the Trash by its real path.
TEST_F(NeverReclaimed, ANameThatIsNotUTF8IsPlannedAndMovedByItsRealBytes) {
    const std::string odd = home + "/Projects/odd\xff" "name";
    writeFile(odd + "/blob.bin", std::string(12000, 'b'));
    const auto scan = velmora({"scan", home, "--scan-id", "U"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    {
        IndexStore store(db);
        EXPECT_TRUE(ScanRecordStore::indexedSize(store, "U", odd));
    }

    const auto preview = velmora({"preview", "--scan-id", "U", "--include", "path:" + odd});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_NE(preview.out.find("Items:   1\n"), std::string::npos) << preview.out;
    // Shown with its byte written out, never raw on the terminal.
    EXPECT_TRUE(preview.out.ends_with("  " + home + "/Projects/odd\\xFFname\n")) << preview.out;

    const auto reclaim = velmora({"reclaim", "--scan-id", "U", "--include", "path:" + odd, "--yes"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_NE(reclaim.out.find(" across 1 item\n"), std::string::npos) << reclaim.out;
    EXPECT_EQ(reclaim.out.find("Failures:"), std::string::npos) << reclaim.out;
    EXPECT_FALSE(fs::exists(odd));
    const std::string trashed = data + "/Trash/files/odd\xff" "name";
    EXPECT_TRUE(fs::exists(trashed + "/blob.bin"));
    const std::string info = readFile(data + "/Trash/info/odd\xff" "name.trashinfo");
    EXPECT_NE(info.find("Path=" + home + "/Projects/odd%FFname\n"), std::string::npos) << info;

    const auto history = velmora({"history"});
    EXPECT_EQ(history.exitCode, 0) << history.err;
    EXPECT_NE(history.out.find("items=1  failures=0"), std::string::npos) << history.out;
}

}  // namespace
}  // namespace velmora
