// A real Flatpak application end to end: a tiny application is built
// offline with flatpak build-init, build-finish and build-export into a local
// repository (on a tiny runtime exported the same way) and installed into the
// user's installation of a fixture home with `flatpak --user install
// --no-deps`. velmora-scan scans the home, attributes and totals the
// application, plans its uninstall and its data folder, uninstalls it and
// trashes the data, and refuses the same plan's uninstall a second time.
// Without a usable flatpak the test skips and says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Apps/AppRollupStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::ProgramResult;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// The absolute path serves both the probe in installTinyApp and the runs, so the binary checked is
// the binary started.
constexpr const char* kFlatpak = "/usr/bin/flatpak";
constexpr const char* kApp = "org.velmora.Tiny";
constexpr const char* kRuntime = "org.velmora.TestPlatform";

// Returns what stands between `marker` and the next `end`, or an empty string when the marker is
// missing. In "x (id=AB)" with the marker "(id=", at is 2, start is 6 and the bracket is at 8, so
// two characters are kept: "AB". If `end` never comes, find gives npos and substr cuts the huge
// count down to the rest of the text.
std::string after(const std::string& text, const std::string& marker, char end = '\n') {
    const auto at = text.find(marker);
    if (at == std::string::npos) return {};
    const auto start = at + marker.size();
    return text.substr(start, text.find(end, start) - start);
}

// The members initialise one another in the order they are declared: home needs homeDir, data
// needs home, appFolder needs data. Moving one above what it reads would use a string not yet
// built.
struct FlatpakWorkflow : ::testing::Test {
    TempDir homeDir;
    TempDir workDir;
    // Canonical, because the test compares these strings with paths from the index, the preview
    // and trash-list; a symlink in the temporary folder's path could give the same place two
    // spellings.
    std::string home = fs::canonical(homeDir.path()).string();
    std::string work = fs::canonical(workDir.path()).string();
    std::string data = home + "/.local/share";
    std::string appFolder = data + "/flatpak/app/" + kApp;
    std::string dataFolder = home + "/.var/app/" + kApp;
    std::string scanId;

    // Flatpak keeps the user's installation below XDG_DATA_HOME, so both variables must point into
    // the fixture for "--user" to leave the real user's applications alone.
    std::vector<std::string> environment() const { return {"HOME=" + home, "XDG_DATA_HOME=" + data}; }

    ProgramResult flatpak(const std::vector<std::string>& args) const {
        return runProgram(kFlatpak, args, environment(), std::nullopt, std::chrono::minutes(2));
    }
    // No "--db" is given by the test, so every command shares the default index below the
    // fixture's home, the one the test opens itself later.
    ProgramResult velmora(const std::vector<std::string>& args) const {
        return runProgram(VELMORA_SCAN_BINARY, args, environment());
    }

    // The reason the application could not be made, or nothing once it is installed.
    std::optional<std::string> installTinyApp() const {
        if (::access(kFlatpak, X_OK) != 0) return std::string("flatpak is not installed");
        const auto archRun = flatpak({"--default-arch"});
        if (archRun.exitCode != 0) return "flatpak --default-arch failed: " + archRun.err;
        // front() on an empty list would be undefined, so no output gives an empty architecture.
        const std::string arch = lines(archRun.out).empty() ? "" : lines(archRun.out).front();
        const std::string repo = work + "/repo";
        // The runtime names itself as its own SDK, for example org.velmora.TestPlatform/x86_64/1.
        // The final 1 is the branch and has to agree with the "1" given to build-export and
        // build-init below.
        writeFile(work + "/runtime/metadata", "[Runtime]\nname=" + std::string(kRuntime) +
                                                  "\nruntime=" + kRuntime + "/" + arch +
                                                  "/1\nsdk=" + kRuntime + "/" + arch + "/1\n");
        fs::create_directories(work + "/runtime/files");
        fs::create_directories(work + "/runtime/usr");
        const std::string app = work + "/app";
        // The order matters: the export creates the repository that remote-add names, and
        // build-init needs the runtime already installed.
        const std::vector<std::pair<std::string, std::vector<std::string>>> steps{
            {"export the runtime",
             {"build-export", "--runtime", "--disable-sandbox", repo, work + "/runtime", "1"}},
            {"add the local repository",
             {"--user", "remote-add", "--no-gpg-verify", "local", "file://" + repo}},
            {"install the runtime", {"--user", "install", "-y", "--noninteractive", "local", kRuntime}},
            {"build-init", {"build-init", app, kApp, kRuntime, kRuntime, "1"}},
        };
        // Stops at the first failing step, since each builds on the one before; its name goes into
        // the reason for the skip.
        for (const auto& [step, args] : steps) {
            const auto run = flatpak(args);
            if (run.exitCode != 0) return "flatpak could not " + step + ": " + run.err;
        }
        // The files go in after build-init has made the folder and before build-finish, which
        // picks the desktop file up for export.
        writeFile(app + "/files/bin/tiny", "#!/bin/sh\necho tiny\n");
        fs::permissions(app + "/files/bin/tiny", fs::perms::owner_all);
        writeFile(app + "/files/lib/payload", std::string(200'000, 'p'));
        // The translated name stands first on purpose: a reader that takes whichever Name line
        // comes first would report "Kleines Werkzeug" and fail the checks for "Tiny Tool".
        writeFile(
            app + "/files/share/applications/" + std::string(kApp) + ".desktop",
            "[Desktop Entry]\nType=Application\nName[de]=Kleines Werkzeug\nName=Tiny Tool\nExec=tiny\n");
        const std::vector<std::pair<std::string, std::vector<std::string>>> finish{
            {"build-finish", {"build-finish", app, "--command=tiny"}},
            {"build-export", {"build-export", "--disable-sandbox", repo, app}},
            {"install the application",
             {"--user", "install", "-y", "--noninteractive", "--no-deps", "local", kApp}},
        };
        for (const auto& [step, args] : finish) {
            const auto run = flatpak(args);
            if (run.exitCode != 0) return "flatpak could not " + step + ": " + run.err;
        }
        return std::nullopt;
    }

    // Asks Flatpak itself instead of looking for a folder. With the single column each line is a
    // bare id, so whole lines are compared; a failed listing is recorded as a test failure.
    bool listed() const {
        const auto list = flatpak({"--user", "list", "--app", "--columns=application"});
        EXPECT_EQ(list.exitCode, 0) << list.err;
        const auto ids = lines(list.out);
        return std::find(ids.begin(), ids.end(), kApp) != ids.end();
    }
};

TEST_F(FlatpakWorkflow, ScanRollUpPlanUninstallAndRefuseTheGoneAppTheSecondRun) {
    if (const auto reason = installTinyApp()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(fs::is_directory(appFolder));
    ASSERT_TRUE(listed());
    // The application is never started, so its data folder is made by hand, and before the scan,
    // so that the index can hold it.
    writeFile(dataFolder + "/data/notes.txt", std::string(40'000, 'n'));

    const auto scan = velmora({"scan", home});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    scanId = after(scan.out, "(id=", ')');
    // Also catches a missing "(id=" marker, whose empty id would otherwise be passed to every
    // later command.
    ASSERT_EQ(scanId.size(), 36u) << scan.out;
    for (const std::string phase : {"classify", "rollup"}) {
        const auto run = velmora({phase, "--scan-id", scanId});
        ASSERT_EQ(run.exitCode, 0) << phase << ": " << run.err;
        if (phase == "rollup") {
            EXPECT_NE(run.out.find("  Tiny Tool (org.velmora.Tiny): "), std::string::npos) << run.out;
        }
    }

    // The bundle, its container and its total, from the index the commands wrote.
    {
        // The block closes this connection before preview and reclaim open the same index from
        // their own processes.
        IndexStore store(home + "/.velmora/index.sqlite");
        for (const auto& record : ScanRecordStore::records(store, scanId, kApp)) {
            EXPECT_TRUE(record.path.starts_with(appFolder) || record.path.starts_with(dataFolder))
                << record.path;
        }
        const auto rollups = AppRollupStore::appRollups(store, scanId);
        const auto tiny = std::find_if(rollups.begin(), rollups.end(),
                                       [](const AppRollup& r) { return r.bundleId == kApp; });
        // Must stop the test here: the lines below dereference the iterator.
        ASSERT_NE(tiny, rollups.end());
        EXPECT_EQ(tiny->displayName, "Tiny Tool");
        const auto breakdown = nlohmann::json::parse(tiny->breakdownJSON);
        // Exactly two parts, so the sum below accounts for the whole total.
        EXPECT_EQ(breakdown.size(), 2u) << tiny->breakdownJSON;
        // Lower bounds, taken from the 200,000-byte payload and the 40,000-byte notes: sizes on
        // disk are rounded to blocks and other files are counted too. A missing key reads as 0 and
        // fails the comparison.
        EXPECT_GE(breakdown.value("binary", 0), 200'000) << tiny->breakdownJSON;
        EXPECT_GE(breakdown.value("container", 0), 40'000) << tiny->breakdownJSON;
        EXPECT_EQ(tiny->totalAllocSize, breakdown.value("binary", 0) + breakdown.value("container", 0));
        for (const auto& record : ScanRecordStore::records(store, scanId)) {
            if (record.path.starts_with(data + "/flatpak/app/")) {
                EXPECT_EQ(record.category, "Apps") << record.path;
            }
        }
    }

    const std::string selector = std::string("app:") + kApp;
    const auto preview = velmora({"preview", "--scan-id", scanId, "--include", selector});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    const auto shown = lines(preview.out);
    // Indexes 5 and 6 are read below, so fewer than seven lines must end the test.
    ASSERT_GE(shown.size(), 7u) << preview.out;
    EXPECT_EQ(shown[1], "Items:   2");
    // One uninstall step, then the data folder.
    const std::vector<std::string> planned{shown[5], shown[6]};
    // Only the start and the end of the line are fixed; the text between them may vary.
    EXPECT_TRUE(planned[0].starts_with("  [destructive] ") && planned[0].ends_with("  " + appFolder))
        << preview.out;
    EXPECT_TRUE(planned[1].starts_with("  [destructive] ") && planned[1].ends_with("  " + dataFolder))
        << preview.out;
    EXPECT_NE(
        preview.out.find("  - " + std::string(kApp) +
                         ": Flatpak uninstalls Tiny Tool: there is no Undo. It can be installed again from "
                         "its source.\n"),
        std::string::npos)
        << preview.out;

    // Both planned items are marked destructive, hence "--yes-destructive" beside "--yes".
    const auto reclaim =
        velmora({"reclaim", "--scan-id", scanId, "--include", selector, "--yes", "--yes-destructive"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_NE(reclaim.out.find(" across 2 items\n"), std::string::npos) << reclaim.out;
    EXPECT_EQ(reclaim.out.find("Failures:"), std::string::npos) << reclaim.out;
    EXPECT_FALSE(listed());
    EXPECT_FALSE(fs::exists(appFolder));
    EXPECT_FALSE(fs::exists(dataFolder));
    if (::access("/usr/bin/trash-list", X_OK) == 0) {
        const auto trashList = runProgram("/usr/bin/trash-list", {}, environment());
        EXPECT_EQ(trashList.exitCode, 0) << trashList.err;
        const auto entries = lines(trashList.out);
        // A single entry shows that only the data folder went to the Trash; the application's
        // folder was removed by the uninstall.
        ASSERT_EQ(entries.size(), 1u) << trashList.out;
        EXPECT_TRUE(entries[0].ends_with(" " + dataFolder)) << entries[0];
    } else {
        ADD_FAILURE() << "trash-cli (trash-list) is not installed";
    }

    // The same plan again: the run took the application's folders out of
    // the index, so the scan no longer holds the application and the
    // selector is refused (the uninstall's own re-check of an application
    // that is gone is tested with the executor).
    const auto again =
        velmora({"reclaim", "--scan-id", scanId, "--include", selector, "--yes", "--yes-destructive"});
    // Exit 64 refuses the selector; a scan id the index does not hold would end with 1.
    ASSERT_EQ(again.exitCode, 64) << again.out << again.err;
    EXPECT_NE(again.err.find("holds no application \"" + std::string(kApp) + "\""), std::string::npos)
        << again.err;
}

}  // namespace
}  // namespace velmora
