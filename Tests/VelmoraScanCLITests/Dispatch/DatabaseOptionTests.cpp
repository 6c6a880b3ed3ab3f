// What "--db" may name. Only `scan` makes a new index; every other command
// works on one that is there, so a mistyped "--db" is refused with one
// sentence and exit 1 instead of leaving an empty index behind. Something
// that is no SQLite database file (a device, a folder, a text, an empty
// file) is refused by every command before it is opened, so that nothing,
// not even a journal, is made beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "IndexStore/IndexStore.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::TempDir;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Every command but scan, with the arguments it needs besides "--db".
const std::vector<std::vector<std::string>> commandsOnAnIndex{
    {"history"},
    {"history", "--limit", "3"},
    {"preview", "--scan-id", "S", "--include", "all-dev-caches"},
    {"classify", "--scan-id", "S"},
    {"rollup", "--scan-id", "S"},
    {"dev-caches", "--scan-id", "S"},
    {"reclaim", "--scan-id", "S", "--include", "all-dev-caches", "--yes"},
};

test::ProgramResult runWithDb(std::vector<std::string> args, const fs::path& db) {
    args.insert(args.end(), {"--db", db.string()});
    return runProgram(VELMORA_SCAN_BINARY, args);
}

TEST(DatabaseOption, ACommandOnAnIndexRefusesADbThatNamesNothingAndCreatesNothing) {
    TempDir data;
    const fs::path typo = data / "typo.sqlite";
    for (const auto& args : commandsOnAnIndex) {
        const auto run = runWithDb(args, typo);
        const std::string shown = fmt::format("{}", fmt::join(args, " "));
        EXPECT_EQ(run.exitCode, 1) << shown << "\n" << run.out << run.err;
        EXPECT_EQ(run.err, "error: There is no index at " + typo.string() + ".\n") << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(namesIn(data.path()), std::set<std::string>{}) << shown;
    }
    // A scan makes its index.
    const fs::path tree = data / "tree";
    fs::create_directory(tree);
    const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", tree.string(), "--db", typo.string()});
    EXPECT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_TRUE(fs::is_regular_file(typo));
}

TEST(DatabaseOption, WhatIsNoSQLiteFileIsRefusedByEveryCommandAndNothingIsMadeBesideIt) {
    TempDir data;
    const fs::path folder = data / "a-folder";
    fs::create_directory(folder);
    const fs::path text = data / "notes.txt";
    test::writeFile(text, "not an index\n");
    const fs::path empty = data / "empty.sqlite";
    test::writeFile(empty, "");
    std::vector<fs::path> refused{folder, text, empty};
    // A device like /dev/null, made here so that a journal beside it would
    // show in this folder (and never in /dev).
    const fs::path device = data / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) refused.push_back(device);
    const auto before = namesIn(data.path());
    const fs::path tree = data / "tree";
    fs::create_directory(tree);
    auto commands = commandsOnAnIndex;
    commands.push_back({"scan", tree.string()});
    for (const auto& db : refused) {
        for (const auto& args : commands) {
            // An empty file is where a scan starts a new index.
            if (args.front() == "scan" && db == empty) continue;
            const auto run = runWithDb(args, db);
            const std::string shown = fmt::format("{} --db {}", fmt::join(args, " "), db.string());
            EXPECT_EQ(run.exitCode, 1) << shown << "\n" << run.out << run.err;
            EXPECT_EQ(run.err, "error: " + db.string() + " is not an index.\n") << shown;
            auto now = namesIn(data.path());
            now.erase("tree");
            EXPECT_EQ(now, before) << shown;
        }
    }
    EXPECT_EQ(test::readFile(text), "not an index\n");
    EXPECT_EQ(fs::file_size(empty), 0u);
    if (refused.size() < 4) GTEST_SKIP() << "no device node could be made here (it needs root)";
}

// An index that is there is read as before, also through a link to it.
TEST(DatabaseOption, AnIndexThatIsThereIsRead) {
    TempDir data;
    const fs::path db = data / "index.sqlite";
    { IndexStore created(db); }
    const fs::path link = data / "link.sqlite";
    fs::create_symlink(db, link);
    for (const auto& path : {db, link}) {
        const auto run = runProgram(VELMORA_SCAN_BINARY, {"history", "--db", path.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "No reclaim history.\n");
    }
}

}  // namespace
}  // namespace velmora
