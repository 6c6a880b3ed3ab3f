// Plans mean what they say: what preview and reclaim count and show is what
// runs. Items inside others and extra names of a hard-linked file count
// once; a path the scan never saw is refused; items a tool cleans are named
// before the question; items whose tool is missing are neither counted nor
// run; places a user must never lose are left out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "BackgroundProgram.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/CleanCommand.hpp"
#include "ScratchUser.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::ProgramResult;
using test::runProgram;
using test::TempDir;
using test::writeFile;

struct PlanMeaning : test::ScratchUser {
    PlanMeaning() { db = data + "/index.sqlite"; }
    void scan() { ASSERT_EQ(velmora({"scan", home, "--scan-id", "S"}).exitCode, 0); }
    std::int64_t indexed(const std::string& path) {
        IndexStore store(db);
        return ScanRecordStore::indexedSize(store, "S", path).value_or(-1);
    }
    std::string bytes(std::int64_t n) const { return ByteUnits::format(n, " "); }

    void addDevCacheRow(const std::string& path, std::int64_t size, const CleanCommand& command) {
        IndexStore store(db);
        DevCacheRecord row;
        row.scanId = "S";
        row.detectorName = "Fixture";
        row.path = path;
        row.sizeBytes = size;
        row.safety = "auto";
        row.cleanCommandJSON = command.jsonText();
        DevCacheStore::write(store, row);
    }
};

// A folder, a folder inside it and a file inside it: the plan runs the outer
// folder once, lists the two inner items as taken along and counts the
// folder's bytes once. Two names of one hard-linked file count its bytes once.
TEST_F(PlanMeaning, NestedItemsAndHardLinksCountOnce) {
    writeFile(home + "/proj/a.bin", std::string(10000, 'a'));
    writeFile(home + "/proj/sub/b.bin", std::string(20000, 'b'));
    fs::create_hard_link(home + "/proj/a.bin", home + "/proj/c.bin");
    scan();

    const auto nested =
        velmora({"preview", "--scan-id", "S", "--include", "path:" + home + "/proj/sub", "--include",
                 "path:" + home + "/proj", "--include", "path:" + home + "/proj/a.bin"});
    ASSERT_EQ(nested.exitCode, 0) << nested.err;
    EXPECT_EQ(test::textAfter(nested.out, "Items:   "), "1");
    EXPECT_EQ(test::textAfter(nested.out, "Total:   "), bytes(indexed(home + "/proj")));
    EXPECT_NE(nested.out.find("\n  [confirm] " + bytes(indexed(home + "/proj")) + "  " + home + "/proj\n"),
              std::string::npos)
        << nested.out;
    EXPECT_NE(
        nested.out.find("\nTaken along by another item, counted once: 2\n  " + home + "/proj/sub (inside " +
                        home + "/proj)\n  " + home + "/proj/a.bin (inside " + home + "/proj)\n"),
        std::string::npos)
        << nested.out;

    const auto linked = velmora({"preview", "--scan-id", "S", "--include", "path:" + home + "/proj/a.bin",
                                 "--include", "path:" + home + "/proj/c.bin"});
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_EQ(test::textAfter(linked.out, "Items:   "), "2");
    const std::int64_t once = std::max(indexed(home + "/proj/a.bin"), indexed(home + "/proj/c.bin"));
    EXPECT_GT(once, 0);
    EXPECT_EQ(test::textAfter(linked.out, "Total:   "), bytes(once)) << linked.out;

    // What runs is what was shown: one move, nothing failing on an item
    // that went with its folder. (The run takes the folder out of the index.)
    const std::int64_t planned = indexed(home + "/proj");
    const auto run = velmora({"reclaim", "--scan-id", "S", "--yes", "--include", "path:" + home + "/proj",
                              "--include", "path:" + home + "/proj/sub"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Reclaimed: " + bytes(planned) + " across 1 item\n"), std::string::npos)
        << run.out;
    EXPECT_FALSE(fs::exists(home + "/proj"));
}

// A path selector names something the scan holds, by an absolute path;
// anything else is refused with the reason the MCP tools give.
TEST_F(PlanMeaning, APathTheScanNeverSawIsRefused) {
    writeFile(home + "/build/out.o", std::string(4000, 'o'));
    writeFile(home + "/build/sub/x.o", "x");
    scan();
    writeFile(home + "/later/big.bin", std::string(60000, 'l'));  // made after the scan
    // The commands run in a folder of the fixture, so that even a tool that
    // took "path:.." as given could only reach the fixture's own folder.
    const auto before = fs::current_path();
    fs::current_path(home + "/build/sub");
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{before};

    for (const std::string command : {"preview", "reclaim"}) {
        const auto withYes = [&](std::vector<std::string> args) {
            if (command == "reclaim") args.push_back("--yes");
            return velmora(args);
        };
        const auto unseen = withYes({command, "--scan-id", "S", "--include", "path:" + home + "/later"});
        EXPECT_EQ(unseen.exitCode, 1) << command;
        EXPECT_EQ(unseen.err,
                  "error: These paths are not in scan S: " + home +
                      "/later. path: selectors must name a file or folder the scan indexed, or rescan "
                      "that location.\n")
            << command;
        const auto relative = withYes({command, "--scan-id", "S", "--include", "path:.."});
        EXPECT_EQ(relative.exitCode, 64) << command;
        EXPECT_TRUE(relative.err.starts_with("velmora-scan: " + command + ": Invalid selector \"path:..\""))
            << relative.err;
    }
    EXPECT_TRUE(fs::exists(home + "/later/big.bin"));
    EXPECT_TRUE(fs::exists(home + "/build/out.o"));
}

// Items their own tool cleans do not go to the Trash and cannot be put
// back: the confirmation names them beside the items that go to the Trash.
TEST_F(PlanMeaning, TheConfirmationNamesWhatAToolCleans) {
    writeFile(home + "/old/a.txt", std::string(5000, 'a'));
    writeFile(home + "/.toolcache/x", std::string(7000, 'x'));
    scan();
    addDevCacheRow(home + "/.toolcache", 7000, CleanCommand::shellCommand("/bin/true", {"clean", "--all"}));

    const auto asked = velmora(
        {"reclaim", "--scan-id", "S", "--include", "all-dev-caches", "--include", "path:" + home + "/old"},
        "n\n");
    EXPECT_EQ(asked.exitCode, 1) << asked.err;
    EXPECT_NE(asked.out.find(
                  "\nMode:    trash for 1 item(s); 1 item cleaned by its own tool instead (no Trash; "
                  "it cannot be put back):\n  " +
                  home + "/.toolcache: true clean --all\n"),
              std::string::npos)
        << asked.out;
    EXPECT_TRUE(asked.out.ends_with("Nothing was reclaimed: the answer was not yes.\n")) << asked.out;
    EXPECT_TRUE(fs::exists(home + "/old/a.txt"));

    const auto plain = velmora({"reclaim", "--scan-id", "S", "--include", "path:" + home + "/old"}, "n\n");
    EXPECT_NE(plain.out.find("\nMode:    trash\n"), std::string::npos) << plain.out;
}

// A Docker prune that takes volumes says so under its command line: they and
// their data are deleted for good.
TEST_F(PlanMeaning, TheConfirmationSaysAPruneDeletesVolumesForGood) {
    writeFile(home + "/.toolcache/x", std::string(7000, 'x'));
    writeFile(home + "/bin/docker", "#!/bin/sh\nexit 0\n");
    fs::permissions(home + "/bin/docker", fs::perms::owner_all);
    scan();
    addDevCacheRow(
        home + "/.toolcache", 7000,
        CleanCommand::shellCommand(home + "/bin/docker", {"system", "prune", "-a", "--volumes", "-f"}));

    const auto asked = velmora({"reclaim", "--scan-id", "S", "--include", "all-dev-caches"}, "n\n");
    EXPECT_EQ(asked.exitCode, 1) << asked.err;
    EXPECT_NE(
        asked.out.find(
            "\nMode:    Every item is cleaned by its own tool (no Trash; it cannot be put back):\n  " + home +
            "/.toolcache: docker system prune -a --volumes -f\n    Docker deletes the unused "
            "volumes and the data in them for good.\n"),
        std::string::npos)
        << asked.out;
    EXPECT_TRUE(asked.out.ends_with("Nothing was reclaimed: the answer was not yes.\n")) << asked.out;
}

// An item whose tool is missing would count in the total and then fail: it
// is shown as unavailable, left out of the total and not run.
TEST_F(PlanMeaning, AnItemWhoseToolIsMissingIsUnavailable) {
    writeFile(home + "/old/a.txt", std::string(5000, 'a'));
    writeFile(home + "/go/pkg/mod/m", std::string(9000, 'g'));
    scan();
    const std::string tool = "velmora-tool-that-is-not-installed";
    addDevCacheRow(home + "/go/pkg/mod", 9000, CleanCommand::shellCommand(tool, {"clean", "-modcache"}));

    const auto preview = velmora(
        {"preview", "--scan-id", "S", "--include", "all-dev-caches", "--include", "path:" + home + "/old"});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(test::textAfter(preview.out, "Items:   "), "1");
    EXPECT_EQ(test::textAfter(preview.out, "Total:   "), bytes(indexed(home + "/old")));
    EXPECT_NE(preview.out.find("\nUnavailable, not counted: 1\n  [unavailable] " + bytes(9000) + "  " + home +
                               "/go/pkg/mod: " + tool + " is not installed.\n"),
              std::string::npos)
        << preview.out;

    const auto run = velmora({"reclaim", "--scan-id", "S", "--yes", "--include", "all-dev-caches"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Plan is empty - nothing to reclaim.\n"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(home + "/go/pkg/mod/m"));
}

// Places of the home folder a user must never lose through a path selector:
// keys, the home folder's own top-level folders and the Trash.
TEST_F(PlanMeaning, KeysTopLevelFoldersAndTheTrashAreNeverReclaimed) {
    const std::vector<std::pair<std::string, std::string>> places{
        {"/.ssh", "Your key and keyring store"},
        {"/.ssh/id_ed25519", "Your key and keyring store"},
        {"/.gnupg/pubring.kbx", "Your key and keyring store"},
        {"/.config", "A top-level folder of your home"},
        {"/.local", "A top-level folder of your home"},
        {"/.local/share", "A top-level folder of your home"},
        {"/.cache", "A top-level folder of your home"},
        {"/Videos", "A top-level folder of your home"},
        {"/Templates", "A top-level folder of your home"},
        {"/.local/share/Trash", "What is in the Trash"},
        {"/.local/share/Trash/files/old.txt", "What is in the Trash"},
    };
    for (const char* file : {"/.ssh/id_ed25519", "/.gnupg/pubring.kbx", "/.local/share/Trash/files/old.txt",
                             "/.config/app/settings.ini", "/.cache/x", "/Videos/x", "/Templates/x"}) {
        writeFile(home + file, "x");
    }
    scan();
    std::vector<std::string> args{"preview", "--scan-id", "S"};
    for (const auto& [place, _] : places) args.insert(args.end(), {"--include", "path:" + home + place});
    args.insert(args.end(), {"--include", "path:" + home + "/.config/app"});
    const auto preview = velmora(args);
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(test::textAfter(preview.out, "Items:   "), "1") << preview.out;
    EXPECT_NE(preview.out.find("  [confirm] "), std::string::npos);
    EXPECT_NE(preview.out.find(home + "/.config/app\n"), std::string::npos);
    EXPECT_NE(preview.out.find("\nNever reclaimed, left out: " + std::to_string(places.size()) + "\n"),
              std::string::npos)
        << preview.out;
    for (const auto& [place, reason] : places) {
        EXPECT_NE(
            preview.out.find("\n  " + home + place + ": " + reason + " is never reclaimed by Velmora.\n"),
            std::string::npos)
            << place << "\n"
            << preview.out;
    }
}

}  // namespace
}  // namespace velmora
