/*
 * Runs the velmora-scan program on generated folder trees and checks its exit code, its output and
 * the rows it leaves in the index. The ScanCommand fixture builds one tree for the whole suite and
 * records what is in it, while each test writes to its own database folder, so scan ids may repeat
 * between tests. Helpers reopen the index after the program has ended and turn its rows into maps
 * that can be compared. The other tests cover bad arguments, option parsing called in-process, and
 * a folder that an unprivileged user cannot read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>

#include "CommandOptions.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"
#include "VelmoraScanCLI.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::TempDir;

// Every path a scan accounted for (records and extra hard-link names) with
// the allocated size of the file behind it.
std::map<std::string, std::int64_t> accounted(const fs::path& db, const std::string& scanId) {
    IndexStore store(db);
    std::map<std::string, std::int64_t> result;
    // A scan_hardlinks row is read here only for its path and file identifier, so the size has to
    // come from the record with the same identifier.
    std::map<std::vector<std::uint8_t>, std::int64_t> byId;
    for (const auto& r : ScanRecordStore::records(store, scanId)) {
        result[r.path] = r.allocSize;
        byId[r.fileResourceIdentifier] = r.allocSize;
    }
    // The records must be read first: byId.at throws for a link whose identifier has no record, so
    // an orphaned link row fails the test instead of passing with a made-up size.
    store.read([&](SQLiteDatabase& d) {
        auto st = d.prepare("SELECT path, fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ?");
        st.bind(1, scanId);
        while (st.step()) result[st.columnText(0)] = byId.at(st.columnBlob(1));
    });
    return result;
}

// Runs a query that takes the scan id as its one placeholder and returns the first column of the
// first row. It suits aggregates such as COUNT, which give a row even when nothing matches.
std::int64_t single(const fs::path& db, const std::string& sql, const std::string& scanId) {
    IndexStore store(db);
    return store.read([&](SQLiteDatabase& d) {
        auto st = d.prepare(sql);
        st.bind(1, scanId);
        st.step();
        return st.columnInt64(0);
    });
}

// The tree is shared and must not be changed by a test, since later tests compare against facts
// gathered once at the start.
class ScanCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new TempDir();
        // The index records resolved paths, so the expected ones must be built from the canonical
        // root too; a symbolic link above the temporary folder would otherwise make every
        // comparison differ.
        root_ = fs::canonical(tree_->path()).string();
        test::buildMixedTree(root_);
        // Taken only after the tree is complete; entries added later would be missing from the
        // expected values.
        facts_ = new test::FindFacts(test::findFacts(root_));
    }
    static void TearDownTestSuite() {
        delete facts_;
        delete tree_;
    }

    test::ProgramResult scan(const std::vector<std::string>& extra, const std::string& scanId,
                             const std::vector<std::string>& env = {}) {
        std::vector<std::string> args{"scan", root_, "--db", db().string(), "--scan-id", scanId};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(VELMORA_SCAN_BINARY, args, env);
    }
    fs::path db() const { return dbDir_ / "index.sqlite"; }

    static TempDir* tree_;
    static std::string root_;
    static test::FindFacts* facts_;
    // GoogleTest creates a new fixture object for each test, so each one starts with an empty
    // database folder.
    TempDir dbDir_;
};
TempDir* ScanCommand::tree_ = nullptr;
std::string ScanCommand::root_;
test::FindFacts* ScanCommand::facts_ = nullptr;

// The generated tree lands in the index with one row per entry (hard links
// once), the allocated bytes of every non-folder inode once, and the extra
// names of hard links in scan_hardlinks.
TEST_F(ScanCommand, TreeLandsInTheIndexAsFindSeesIt) {
    const auto result = scan({}, "S1");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty());
    const std::string firstLine = "scan: " + root_ + " -> " + db().string() + " (id=S1)\n";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    ASSERT_EQ(result.out.rfind(firstLine, 0), 0u) << result.out;
    const std::string last = result.out.substr(firstLine.size());
    const std::string lead = "done. " + std::to_string(facts_->expectedRecords()) + " records in ";
    ASSERT_EQ(last.rfind(lead, 0), 0u) << last;
    // The search for 's' starts after the lead, past the one in "records": "done. 12 records in
    // 0.4s. Failures: 0." gives "0.4".
    const std::string seconds = last.substr(lead.size(), last.find('s', lead.size()) - lead.size());
    EXPECT_EQ(seconds.find_first_not_of("0123456789."), std::string::npos) << last;
    // For "0.4" the size is 3 and the dot is at 1, which leaves 2: the dot and one digit.
    EXPECT_EQ(seconds.size() - seconds.find('.'), 2u) << last;  // one decimal
    // Matching the very end also shows that no failure lines follow the summary.
    EXPECT_TRUE(last.ends_with("s. Failures: 0.\n")) << last;

    EXPECT_EQ(single(db(), "SELECT COUNT(*) FROM scan_records WHERE scanId = ?", "S1"),
              facts_->expectedRecords());
    // A hard link counted under both of its names, or a folder row with a size of its own, would
    // push this sum over the expected bytes.
    EXPECT_EQ(single(db(), "SELECT SUM(allocSize) FROM scan_records WHERE scanId = ?", "S1"),
              facts_->allocatedBytes);
    EXPECT_EQ(single(db(), "SELECT COUNT(*) FROM scan_hardlinks WHERE scanId = ?", "S1"), 2);
    std::set<std::string> all;
    for (const auto& [p, _] : accounted(db(), "S1")) all.insert(p);
    // Comparing whole sets catches a missing path as well as one that should not be there.
    EXPECT_EQ(all, facts_->paths);
}

TEST_F(ScanCommand, SequentialParallelAndFileManagerWalkerRecordTheSameEntries) {
    // The three scans share one index, so each needs its own id; an id that already holds records
    // is refused.
    ASSERT_EQ(scan({"--sequential"}, "seq").exitCode, 0);
    ASSERT_EQ(scan({"--parallel"}, "par").exitCode, 0);
    // This walker is chosen through the environment, not by an option.
    ASSERT_EQ(scan({}, "fm", {"VELMORA_SCAN_WALKER=filemanager"}).exitCode, 0);
    const auto sequential = accounted(db(), "seq");
    // Checked against the tree first, because three equally incomplete scans would still agree
    // with each other.
    EXPECT_EQ(sequential.size(), facts_->paths.size());
    EXPECT_EQ(accounted(db(), "par"), sequential);
    EXPECT_EQ(accounted(db(), "fm"), sequential);
}

TEST_F(ScanCommand, SkippedFolderInProtectionFileLeavesNoRows) {
    // The protection file lies beside the index, in the folder of --db. The two raw strings close
    // around root_, so the path reads as the root followed by /many.
    test::writeFile(dbDir_ / "protection.json",
                    R"({"skipped": [{"addedAt": "2025-03-01T09:30:00Z", "path": ")" + root_ + R"(/many"}]})");
    ASSERT_EQ(scan({}, "S").exitCode, 0);
    IndexStore store(db());
    // No value means that nothing was indexed there, which is different from a size of 0.
    EXPECT_EQ(ScanRecordStore::indexedSize(store, "S", root_ + "/many"), std::nullopt);
    // A sibling folder must still have a size; otherwise a scan that recorded nothing would pass
    // the check above.
    EXPECT_TRUE(ScanRecordStore::indexedSize(store, "S", root_ + "/nested"));
}

TEST(ScanCommandErrors, MissingRoot) {
    TempDir dir;
    const auto db = (dir / "index.sqlite").string();
    const auto missing = (dir / "missing").string();
    // Parallel: the root's listing fails and the command fails.
    auto result = runProgram(VELMORA_SCAN_BINARY, {"scan", missing, "--db", db});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "error: Cannot list " + missing + ": No such file or directory\n");
    // Sequential: the walker reports the root and the scan completes.
    result = runProgram(VELMORA_SCAN_BINARY, {missing, "--sequential", "--db", db});
    EXPECT_EQ(result.exitCode, 0);
    // The duration depends on the machine's load; the record count and failures do not.
    EXPECT_NE(result.out.find("done. 0 records in "), std::string::npos) << result.out;
    // Failures are listed below the summary, each indented by two spaces with the path before the
    // reason.
    EXPECT_NE(result.out.find("s. Failures: 1.\n  " + missing + ": "), std::string::npos) << result.out;
}

TEST(ScanCommandErrors, DatabaseFolderMissing) {
    TempDir dir;
    const auto result = runProgram(
        VELMORA_SCAN_BINARY, {"scan", dir.path().string(), "--db", (dir / "no/such/index.sqlite").string()});
    // The folder to scan exists, so only the index can fail here: its missing parent folders are
    // not created.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("error: ", 0), 0u);
    // The index is opened before the opening "scan:" line is printed, so a failure there leaves
    // standard output empty.
    EXPECT_TRUE(result.out.empty());
}

TEST(ScanCommandErrors, UsageErrors) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"scan"}, "velmora-scan: scan requires a path\n"},
        {{"scan", "/tmp/x", "--db"}, "velmora-scan: scan: --db requires a path\n"},
        {{"scan", "/tmp/x", "--scan-id"}, "velmora-scan: scan: --scan-id requires a value\n"},
        {{"scan", "/tmp/x", "--fast"}, "velmora-scan: scan: unknown argument --fast\n"},
        {{"/tmp/x", "--fast"}, "velmora-scan: scan: unknown argument --fast\n"},
    };
    for (const auto& [args, err] : cases) {
        const auto result = runProgram(VELMORA_SCAN_BINARY, args);
        // 64 is EX_USAGE from sysexits.h, which scripts can tell apart from the 1 of a scan that
        // failed.
        EXPECT_EQ(result.exitCode, 64) << args.back();
        EXPECT_EQ(result.err, err);
        EXPECT_TRUE(result.out.empty());
    }
    // No arguments, or a first word that is no command, gives the whole usage text on standard
    // output instead of one error line. The command word is case-sensitive, so "Scan" counts as
    // unknown.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{}, {"Scan", "/tmp"}}) {
        const auto result = runProgram(VELMORA_SCAN_BINARY, args);
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_EQ(result.out, VelmoraScanCLI::usageText() + "\n");
        EXPECT_TRUE(result.err.empty());
    }
}

TEST(ScanCommandOptions, RepeatedOptionsAreRefusedAndTheDefaultIndex) {
    // Must stay alive to the end of the test, as the default index path is worked out from this
    // home folder.
    test::TempHome home;
    const CommandOptions::Spec spec = CommandOptions::phaseSpec();
    const auto once = CommandOptions::parse("classify", {"--scan-id", "a", "--db", "/tmp/i.sqlite"}, spec);
    EXPECT_EQ(VelmoraScanCLI::requireScanId("classify", once, "usage"), "a");
    EXPECT_EQ(VelmoraScanCLI::parseDb(once), "/tmp/i.sqlite");
    // A second value of an option that takes one is refused, never picked over.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--scan-id", "a", "--scan-id", "b"},
                                                 {"--scan-id", "a", "--db", "/a", "--db", "/a"}}) {
        try {
            CommandOptions::parse("classify", args, spec);
            // The second to last argument is the repeated option: index 2 of 4 is --scan-id in the
            // first list, index 4 of 6 is --db in the second. The second list repeats the same
            // value, which is refused all the same.
            ADD_FAILURE() << args[args.size() - 2] << " twice was accepted";
        } catch (const VelmoraScanCLI::UsageError& error) {
            EXPECT_EQ(std::string(error.what()), "classify: " + args[args.size() - 2] + " is given twice");
        }
    }
    EXPECT_THROW(CommandOptions::parse("classify", {"--db", ""}, spec), VelmoraScanCLI::UsageError);
    // Selectors are many by nature.
    const auto selectors =
        CommandOptions::parse("preview", {"--include", "a", "--include", "b"}, CommandOptions::planSpec({}));
    // The values come back in the order they were given.
    EXPECT_EQ(selectors.all("--include"), (std::vector<std::string>{"a", "b"}));
    const auto none = CommandOptions::parse("classify", {}, spec);
    EXPECT_EQ(VelmoraScanCLI::parseDb(none), home.path() / ".velmora/index.sqlite");
    EXPECT_THROW(VelmoraScanCLI::requireScanId("classify", none, "classify --scan-id <id>"), VelmoraScanCLI::UsageError);
    EXPECT_THROW(CommandOptions::parse("classify", {"--scan-id"}, spec), VelmoraScanCLI::UsageError);
    EXPECT_THROW(CommandOptions::parse("classify", {"--scan-id", "--db", "x"}, spec), VelmoraScanCLI::UsageError);
    EXPECT_THROW(CommandOptions::parse("classify", {"--help"}, spec), CommandOptions::HelpRequested);
}

// A folder the user cannot read gives one failure, "No permission", and the
// scan completes. Run as an unprivileged user, since root reads everything.
TEST(ScanCommandPermissions, UnreadableFolderIsOneFailure) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user with setpriv";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv is not installed";
    TempDir dir;
    // The unprivileged user has to pass through this folder to reach both the tree and the index.
    fs::permissions(dir.path(), fs::perms::all);
    const auto root = dir / "tree";
    test::writeFile(root / "open/a.txt", "a");
    test::writeFile(root / "locked/secret.txt", "s");
    fs::create_directories(dir / "db");
    // The db folder must be writable for that user, because SQLite creates the index and its
    // companion files there.
    for (const auto& p : {root, root / "open", dir / "db"}) fs::permissions(p, fs::perms::all);
    fs::permissions(root / "open/a.txt", fs::perms::owner_all | fs::perms::others_read);
    // Mode 0700 on a folder owned by root: uid 65534 can see its name in the parent but cannot
    // list what is inside.
    fs::permissions(root / "locked", fs::perms::owner_all);
    // A tool that cannot even start as that user (the build folder may be
    // private) cannot take part in this test.
    const auto probe = runProgram("/usr/bin/setpriv",
                                  {"--reuid=65534", "--regid=65534", "--clear-groups", VELMORA_SCAN_BINARY});
    // Without arguments the program prints its usage and exits with 64, so any other code means
    // that it never got to run.
    if (probe.exitCode != 64) GTEST_SKIP() << "velmora-scan cannot run as an unprivileged user here";

    for (const auto& [mode, id] : {std::pair{"--sequential", "seq"}, std::pair{"--parallel", "par"}}) {
        const auto result =
            runProgram("/usr/bin/setpriv",
                       {"--reuid=65534", "--regid=65534", "--clear-groups", VELMORA_SCAN_BINARY, "scan",
                        root.string(), mode, "--db", (dir / "db/index.sqlite").string(), "--scan-id", id},
                       {"HOME=" + (dir / "db").string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("Failures: 1.\n"), std::string::npos) << result.out;
    }
    // The failure itself, read in-process as the same user would see it, is
    // checked through the coordinator's tests; here the rows are what counts.
    IndexStore store(dir / "db/index.sqlite");
    const auto records = ScanRecordStore::records(store, "par");
    std::set<std::string> paths;
    for (const auto& r : records) paths.insert(r.path);
    const auto real = fs::canonical(root).string();
    // The locked folder has a row of its own while secret.txt inside it has none, and the root
    // itself is not among the records.
    EXPECT_EQ(paths, (std::set<std::string>{real + "/open", real + "/open/a.txt", real + "/locked"}));
}

}  // namespace
}  // namespace velmora
