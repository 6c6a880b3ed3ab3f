/*
 * Plants tool caches and model stores in a temporary home, scans it with the built velmora-scan
 * program and checks what its dev-caches command prints and stores. The scan has to come first,
 * since dev-caches works on a recorded scan and takes folder sizes from its index. Clean commands
 * depend on the tools installed on the machine, so the checks accept either the installed or the
 * missing form, and make sure the right one was used. Later tests cover refusals, empty results
 * and scans whose roots do not hold the caches.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/CleanCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// Expected for the pnpm store when pnpm is missing; the whole store then goes, which is why that
// row asks for confirmation.
const std::string kPnpmNote =
    "pnpm is not installed, so the whole store goes to the Trash instead of pnpm store prune. Projects "
    "re-download packages on their next install.";

// Returns a reference into the given vector, which must outlive it. A missing path throws, so the
// test fails with that path named instead of reading a wrong row.
const DevCacheRecord& row(const std::vector<DevCacheRecord>& rows, const std::string& path) {
    for (const auto& r : rows) {
        if (r.path == path) return r;
    }
    throw std::runtime_error("no row for " + path);
}

// The command a row gets for a tool: its full path when the machine has it,
// else what the rules give for a missing tool.
void expectTool(const DevCacheRecord& r, const std::string& tool, const std::vector<std::string>& args,
                const CleanCommand& missing, const std::string& tierWhenMissing, const std::string& noteWhenMissing) {
    // The command is stored as JSON text and parsed back, so it is compared by its parts and not
    // by its spelling.
    const auto command = CleanCommand::fromJSONText(r.cleanCommandJSON);
    // The leading slash tells the cases apart: a tool that was found is stored with its full path,
    // while go, when missing, keeps a shell command with the bare name "go".
    if (command.kind == CleanCommand::Kind::shellCommand && command.executable.starts_with('/')) {
        EXPECT_TRUE(command.executable.ends_with("/" + tool)) << command.executable;
        EXPECT_EQ(command.args, args);
        EXPECT_EQ(r.safety, "auto");
        EXPECT_FALSE(r.note);
        return;
    }
    // Guards against accepting the missing form on a machine that has the tool: the locator must
    // fail to find it here as well.
    EXPECT_FALSE(ToolLocator::system().resolve(tool)) << tool << " is installed but was not used";
    EXPECT_EQ(command, missing);
    EXPECT_EQ(r.safety, tierWhenMissing);
    EXPECT_EQ(r.note, noteWhenMissing);
}

TEST(DevCachesCommand, ListsTheToolCachesOfAFixtureHome) {
    TempDir home;
    TempDir data;
    // Rows are looked up by exact path, so links in the temporary folder's path are resolved
    // before any path is built.
    const std::string h = fs::canonical(home.path()).string();
    writeFile(h + "/.npm/_cacache/index-v5/a", std::string(50000, 'n'));
    writeFile(h + "/.cargo/registry/cache/crate", std::string(20000, 'c'));
    writeFile(h + "/go/pkg/mod/cache/m", std::string(30000, 'g'));
    writeFile(h + "/.gradle/caches/modules/j", std::string(10000, 'j'));
    writeFile(h + "/.m2/repository/org/p.jar", std::string(40000, 'm'));
    // Yarn's and pnpm's caches at their Linux places; pnpm's macOS store is not looked at.
    writeFile(h + "/.cache/yarn/v6/p", std::string(60000, 'p'));
    writeFile(h + "/.local/share/pnpm/store/v3/q", std::string(5000, 'q'));
    writeFile(h + "/Library/pnpm/store/v3/m", std::string(5000, 'm'));
    const std::string db = (data / "index.sqlite").string();
    // The XDG folders are the home folder's own.
    const std::vector<std::string> env{"HOME=" + h, "XDG_CACHE_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="};

    const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", h, "--db", db, "--scan-id", "S1"}, env);
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const auto listed = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--scan-id", "S1", "--db", db}, env);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;

    IndexStore store(db);
    const auto rows = DevCacheStore::devCaches(store, "S1");
    // Eight files were written, but the pnpm store under Library is ignored, which leaves seven
    // locations.
    ASSERT_EQ(rows.size(), 7u);
    const auto out = lines(listed.out);
    // The summary line and one line per row; checked first because the loop reads out[i + 1].
    ASSERT_EQ(out.size(), 8u) << listed.out;
    EXPECT_EQ(out[0], "found 7 dev cache locations for scan S1");
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(out[i + 1], "  [" + r.detectorName + "] " + r.displayTitle() + " " + r.path + ": " +
                                  ByteUnits::format(r.sizeBytes, " ") + " (" + r.safety + ")");
        if (i > 0) {
            // Largest first. Equal neighbours are allowed, since different files can take up the
            // same space on disk.
            EXPECT_LE(r.sizeBytes, rows[i - 1].sizeBytes);
        }
    }

    expectTool(row(rows, h + "/.npm/_cacache"), "npm", {"cache", "clean", "--force"}, CleanCommand::removeDirectory(),
               "auto", "npm is not installed, so this cache goes to the Trash.");
    expectTool(row(rows, h + "/.cache/yarn"), "yarn", {"cache", "clean"}, CleanCommand::removeDirectory(),
               "auto", "yarn is not installed, so this cache goes to the Trash.");
    // The one tool here whose absence changes the tier: "auto" with pnpm, "confirm" without it.
    expectTool(row(rows, h + "/.local/share/pnpm/store"), "pnpm", {"store", "prune"},
               CleanCommand::removeDirectory(), "confirm", kPnpmNote);
    // Without go the command stays a shell command instead of becoming a folder removal, and the
    // note says just that go is missing.
    expectTool(row(rows, h + "/go/pkg/mod"), "go", {"clean", "-modcache"},
               CleanCommand::shellCommand("go", {"clean", "-modcache"}), "auto", "go is not installed.");
    // These caches are removed as folders whatever is installed, so their rows are the same on
    // every machine: no note, no members, and no confirmation.
    for (const char* trash : {"/.cargo/registry", "/.gradle/caches", "/.m2/repository"}) {
        const auto& r = row(rows, h + trash);
        EXPECT_EQ(CleanCommand::fromJSONText(r.cleanCommandJSON), CleanCommand::removeDirectory()) << trash;
        EXPECT_EQ(r.safety, "auto");
        EXPECT_FALSE(r.note);
        EXPECT_FALSE(r.membersJSON);
    }
    EXPECT_EQ(row(rows, h + "/.npm/_cacache").detectorName, "Node");
    EXPECT_EQ(row(rows, h + "/.cargo/registry").detectorName, "Cargo+Go");
    EXPECT_EQ(row(rows, h + "/.m2/repository").detectorName, "Gradle+Maven");
    // Sizes count allocated space, which is usually rounded up: with blocks of 4096 bytes, 60000
    // bytes take 15 blocks, or 61440.
    EXPECT_GE(row(rows, h + "/.cache/yarn").sizeBytes, 60000);
    for (const auto& r : rows) EXPECT_FALSE(r.path.starts_with(h + "/Library/")) << r.path;

    // A second run replaces the rows rather than adding to them.
    const auto again = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--scan-id", "S1", "--db", db}, env);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(DevCacheStore::devCaches(store, "S1").size(), 7u);
}

TEST(DevCachesCommand, ListsTheModelStoresOfAFixtureHome) {
    TempDir home;
    TempDir data;
    const std::string h = fs::canonical(home.path()).string();
    writeFile(h + "/.lmstudio/models/pub/model/weights.gguf", std::string(30000, 'w'));
    // Laid out as the Hugging Face cache is: refs/main names revision r1, blobs holds the content,
    // and the snapshot folder of r1 links to the blob.
    const std::string repo = h + "/.cache/huggingface/hub/models--org--tiny";
    writeFile(repo + "/refs/main", "r1");
    writeFile(repo + "/blobs/b1", std::string(20000, 'b'));
    fs::create_directories(repo + "/snapshots/r1");
    // The target is relative to the link's own folder, so two steps up from snapshots/r1 lead back
    // to the repository folder.
    fs::create_symlink("../../blobs/b1", repo + "/snapshots/r1/model.bin");
    const std::string db = (data / "index.sqlite").string();
    // Sets the variables that can move the Hugging Face caches, so the settings of the machine
    // running the test do not decide where the program looks.
    const std::vector<std::string> env{"HOME=" + h,          "HF_HOME=",           "HF_HUB_CACHE=",
                                       "HUGGINGFACE_HUB_CACHE=", "XDG_CACHE_HOME=", "HF_DATASETS_CACHE="};

    ASSERT_EQ(runProgram(VELMORA_SCAN_BINARY, {"scan", h, "--db", db, "--scan-id", "S1"}, env).exitCode, 0);
    const auto listed = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--scan-id", "S1", "--db", db}, env);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const auto out = lines(listed.out);
    ASSERT_EQ(out.size(), 3u) << listed.out;
    EXPECT_EQ(out[0], "found 2 dev cache locations for scan S1");
    // Folder sizes come from the scan's index: the allocated bytes of the files below.
    const auto allocated = [](const std::string& path) {
        // lstat measures a link itself and not its target; st_blocks counts units of 512 bytes
        // whatever the file system's block size. A path that cannot be read counts as 0.
        struct stat st {};
        return lstat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_blocks) * 512 : 0;
    };
    const int64_t model = allocated(h + "/.lmstudio/models/pub/model/weights.gguf");
    // The blob counts once: the snapshot's link adds just what the link itself takes up, which can
    // be nothing.
    const int64_t tiny = allocated(repo + "/blobs/b1") + allocated(repo + "/refs/main") +
                         allocated(repo + "/snapshots/r1/model.bin");
    // The lines below are expected largest first, so the fixture has to keep this order. With
    // 4096-byte blocks the model takes 32768 bytes, while the blob and the ref take 20480 + 4096 =
    // 24576.
    ASSERT_GT(model, tiny);
    EXPECT_EQ(out[1], "  [LMStudio] pub/model " + h + "/.lmstudio/models/pub/model: " + ByteUnits::format(model, " ") +
                          " (confirm)");
    // The title is read from the folder's name: models--org--tiny is shown as org/tiny.
    EXPECT_EQ(out[2], "  [HuggingFace] org/tiny " + repo + ": " + ByteUnits::format(tiny, " ") + " (confirm)");
}

TEST(DevCachesCommand, NeedsAScanIdAndPrintsOnlyTheSummaryWhenNothingIsFound) {
    TempDir home;
    TempDir data;
    const std::vector<std::string> env{"HOME=" + home.path().string()};
    // Without a scan id the command stops with the usage text and exit code 64, before any index
    // exists at this path.
    const auto missing = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--db", (data / "i.sqlite").string()}, env);
    EXPECT_EQ(missing.exitCode, 64);
    EXPECT_EQ(missing.err, "velmora-scan: dev-caches --scan-id <id>\n");
    { IndexStore created(data / "i.sqlite"); }
    // The index now exists but is empty, so this is a failure at run time with exit code 1, not a
    // usage error.
    const auto unknown = runProgram(VELMORA_SCAN_BINARY,
                                    {"dev-caches", "--scan-id", "none", "--db", (data / "i.sqlite").string()}, env);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "error: The index holds no scan with the id none.\n");
    // A scan of a home without tool caches finds nothing.
    test::writeFile(home.path() / "notes.txt", "notes");
    const auto scan = runProgram(VELMORA_SCAN_BINARY,
                                 {"scan", home.path().string(), "--db", (data / "i.sqlite").string(), "--scan-id", "E"},
                                 env);
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const auto empty = runProgram(VELMORA_SCAN_BINARY,
                                  {"dev-caches", "--scan-id", "E", "--db", (data / "i.sqlite").string()}, env);
    // Finding nothing is a success, not an error.
    ASSERT_EQ(empty.exitCode, 0) << empty.err;
    // This folder has a fixed place outside the temporary home. On a machine that has it the exact
    // output is not checked, but the exit code above still is.
    if (!std::filesystem::exists("/opt/homebrew/var/cache")) {
        EXPECT_EQ(empty.out, "found 0 dev cache locations for scan E\n");
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Detectors look in the home folder whatever was scanned: their findings
// count for a scan only where its roots hold them, so a scan of another
// folder lists (and offers) none of the home folder's caches.
TEST(DevCachesCommand, ALocationCountsOnlyWhereTheScanWalked) {
    TempDir home;
    TempDir other;
    TempDir data;
    const std::string h = fs::canonical(home.path()).string();
    // Two caches, npm's and Cargo's, in the home folder; the other files just give the two
    // narrower scans something to record.
    writeFile(h + "/.npm/_cacache/index-v5/a", std::string(50000, 'n'));
    writeFile(h + "/.cargo/registry/cache/crate", std::string(20000, 'c'));
    writeFile(h + "/Projects/app/src/main.c", "int main;");
    writeFile(other / "tools/readme.txt", "elsewhere");
    const std::string db = (data / "index.sqlite").string();
    const std::vector<std::string> env{"HOME=" + h};

    // O lies outside the home folder. P lies inside it but beside the caches, which shows that
    // sharing the home folder is not enough: the root itself has to contain the location.
    for (const auto& [root, id] :
         {std::pair{fs::canonical(other.path()).string(), "O"}, std::pair{h + "/Projects", "P"}}) {
        ASSERT_EQ(runProgram(VELMORA_SCAN_BINARY, {"scan", root, "--db", db, "--scan-id", id}, env).exitCode,
                  0);
        const auto listed = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--scan-id", id, "--db", db}, env);
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        EXPECT_EQ(listed.out, std::string("found 0 dev cache locations for scan ") + id + "\n") << root;
    }
    // The same home, database and environment with a root that holds both caches, so the zeros
    // above come from the roots and not from caches that went undetected.
    ASSERT_EQ(runProgram(VELMORA_SCAN_BINARY, {"scan", h, "--db", db, "--scan-id", "H"}, env).exitCode, 0);
    const auto listed = runProgram(VELMORA_SCAN_BINARY, {"dev-caches", "--scan-id", "H", "--db", db}, env);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(lines(listed.out).at(0), "found 2 dev cache locations for scan H");
}

}  // namespace
}  // namespace velmora
