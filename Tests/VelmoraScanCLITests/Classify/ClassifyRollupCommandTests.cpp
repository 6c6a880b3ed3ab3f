/*
 * Runs the built velmora-scan program to scan a small tree, classify it and roll it up per
 * application, then compares its output with the rows it stored. The commands build on each other
 * through one database: scan writes the records, classify fills in category and bundle id, and
 * rollup totals them by application. The tests open the same database themselves, so the printed
 * text is checked against stored data. Refusals are checked for exit code, exact error text and
 * empty output.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppTreeFixture.hpp"
#include "Apps/AppRollupStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::runProgram;
using test::TempDir;

// The home, the database and the scanned tree are separate temporary folders, so the index file
// never turns up among the records of the tree it describes.
class ClassifyRollupCommand : public ::testing::Test {
protected:
    // Each call is a new process, so nothing but the database carries over from one command to the
    // next. HOME points to a temporary folder to keep the real one out of the run.
    test::ProgramResult velmora(std::vector<std::string> args) {
        return runProgram(VELMORA_SCAN_BINARY, args, {"HOME=" + home_.path().string()});
    }
    TempDir home_;
    TempDir data_;
    TempDir tree_;
    // Built from data_, so it has to be declared after it: members are initialized in order of
    // declaration.
    std::string db_ = (data_ / "index.sqlite").string();
};

TEST_F(ClassifyRollupCommand, ClassifiesAttributesAndTotalsAScan) {
    // Record paths are compared with the root as text, so links in the temporary folder's path
    // have to be resolved first.
    const auto root = fs::canonical(tree_.path()).string();
    const auto entries = test::buildAppTree(root);
    const auto scan = velmora({"scan", root, "--db", db_, "--scan-id", "S1"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const auto records = entries.size();  // the walk records what lies below the root
    long long attributed = 0;
    // Entries without a bundle id belong to no application and must not be counted as annotated.
    for (const auto& e : entries) attributed += e.bundleId ? 1 : 0;

    const auto classify = velmora({"classify", "--scan-id", "S1", "--db", db_});
    ASSERT_EQ(classify.exitCode, 0) << classify.err;
    EXPECT_EQ(classify.err, "");
    EXPECT_EQ(lines(classify.out),
              (std::vector<std::string>{"categorized " + std::to_string(records) + " rows for scan S1",
                                        "annotated app id on " + std::to_string(attributed) + " rows"}));

    IndexStore store(db_);
    for (const auto& r : ScanRecordStore::records(store, "S1")) {
        // The root may have a record of its own, but the fixture's entries cover just what is
        // below it.
        if (r.path == root) continue;
        // Cuts the root and the slash after it: with root "/tmp/t", the path "/tmp/t/a/b" becomes
        // "a/b".
        const auto rel = r.path.substr(root.size() + 1);
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.path == rel; });
        // Stops here for a record the fixture does not know, since the next lines dereference the
        // entry.
        ASSERT_NE(entry, entries.end()) << rel;
        EXPECT_EQ(r.category, entry->category) << rel;
        EXPECT_EQ(r.bundleId, entry->bundleId) << rel;
    }

    const auto rollup = velmora({"rollup", "--scan-id", "S1", "--db", db_});
    ASSERT_EQ(rollup.exitCode, 0) << rollup.err;
    const auto rows = AppRollupStore::appRollups(store, "S1");
    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> expected{"computed 2 app rollups for scan S1"};
    // The expected lines follow the order in which the store returns its rows, so the program has
    // to print them in that same order.
    for (const auto& row : rows) {
        expected.push_back("  " + row.displayName + " (" + row.bundleId +
                           "): " + ByteUnits::format(row.totalAllocSize, " "));
    }
    EXPECT_EQ(lines(rollup.out), expected);
    // A set leaves the order of the two applications open.
    std::set<std::string> names{rows[0].displayName, rows[1].displayName};
    EXPECT_EQ(names, (std::set<std::string>{"Notes", "Binary Tool"}));

    // Running the phases again replaces what they stored.
    ASSERT_EQ(velmora({"rollup", "--scan-id", "S1", "--db", db_}).exitCode, 0);
    // Rows that were added instead of replaced would make this four.
    EXPECT_EQ(AppRollupStore::appRollups(store, "S1").size(), 2u);
}

// An application's name comes from its bundle, which anyone can write: it
// is shown as every name is, so it cannot clear the terminal, forge a line
// or turn its text.
TEST_F(ClassifyRollupCommand, ApplicationNamesAreShownInTheirVisibleForm) {
    const auto root = fs::canonical(tree_.path()).string();
    test::makeApp(fs::path(root) / "Applications/Evil.app",
                  test::binaryPlist({{"CFBundleIdentifier", "com.example.evil"},
                                     {"CFBundleDisplayName", "Evil\x1b[2J\n  forged \u202Etxt.exe\u200B "}}));
    test::writeFile(fs::path(root) / "Applications/Evil.app/Contents/MacOS/evil", std::string(8192, 'v'));
    ASSERT_EQ(velmora({"scan", root, "--db", db_, "--scan-id", "S1"}).exitCode, 0);
    ASSERT_EQ(velmora({"classify", "--scan-id", "S1", "--db", db_}).exitCode, 0);

    const auto rollup = velmora({"rollup", "--scan-id", "S1", "--db", db_});
    ASSERT_EQ(rollup.exitCode, 0) << rollup.err;
    const auto shown = lines(rollup.out);
    // The summary and one application; a newline printed raw from the name would make a third
    // line.
    ASSERT_EQ(shown.size(), 2u) << rollup.out;
    EXPECT_TRUE(
        shown[1].starts_with("  Evil\\x1B[2J\\n  forged \\u202Etxt.exe\\u200B\\x20 (com.example.evil): "))
        << shown[1];
    EXPECT_EQ(rollup.out.find('\x1b'), std::string::npos);
}

TEST_F(ClassifyRollupCommand, AnUnknownScanIsRefused) {
    { IndexStore created(db_); }
    // The index was created, empty, and closed just before, so the refusal is about the scan id
    // and not about a missing database.
    const auto classify = velmora({"classify", "--scan-id", "none", "--db", db_});
    EXPECT_EQ(classify.exitCode, 1);
    EXPECT_EQ(classify.out, "");
    EXPECT_EQ(classify.err, "error: The index holds no scan with the id none.\n");
    const auto rollup = velmora({"rollup", "--db", db_, "--scan-id", "none"});
    EXPECT_EQ(rollup.exitCode, 1);
    EXPECT_EQ(rollup.out, "");
    EXPECT_EQ(rollup.err, "error: The index holds no scan with the id none.\n");
}

TEST_F(ClassifyRollupCommand, UsageErrorsComeBeforeTheIndexIsOpened) {
    // A missing --scan-id gives the usage text, while a missing value or an unknown argument gives
    // a message naming the command.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"classify", "--db", db_}, "classify --scan-id <id>"},
             {{"classify", "--db", db_, "--scan-id"}, "classify: --scan-id requires a value"},
             {{"classify", "--scan-id", "S1", "--db", db_, "--ignored"}, "classify: unknown argument --ignored"},
             {{"rollup", "--db", db_}, "rollup --scan-id <id>"},
             {{"rollup", "--db", db_, "--scan-id"}, "rollup: --scan-id requires a value"},
         }) {
        const auto run = velmora(args);
        // 64 is the conventional exit code for a usage error (EX_USAGE); failures while running
        // use 1.
        EXPECT_EQ(run.exitCode, 64) << message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "velmora-scan: " + message + "\n");
    }
    // Opening an index creates its file, so a missing file proves that the arguments were checked
    // first.
    EXPECT_FALSE(fs::exists(db_));
}

TEST_F(ClassifyRollupCommand, AnIndexThatCannotBeOpenedFailsWithNothingPrinted) {
    // Two ways to fail: a folder that does not exist, which SQLite does not create, and a file
    // whose content is not a database.
    const auto missingFolder = (data_ / "no-such-folder" / "index.sqlite").string();
    test::writeFile(data_ / "garbage.sqlite", std::string(4096, 'x'));
    for (const auto& db : {missingFolder, (data_ / "garbage.sqlite").string()}) {
        for (const char* command : {"classify", "rollup"}) {
            const auto run = velmora({command, "--scan-id", "S1", "--db", db});
            EXPECT_EQ(run.exitCode, 1) << command << " " << db;
            EXPECT_EQ(run.out, "");
            // The rest of the message depends on the cause, so just the prefix is fixed.
            EXPECT_TRUE(run.err.starts_with("error: ")) << run.err;
        }
    }
}

}  // namespace
}  // namespace velmora
