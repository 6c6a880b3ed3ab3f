// start_scan and get_scan_status with HOME set to a fixture home. A scan is
// held at the job's test gate while a test looks at it running, so nothing
// depends on timing; the fixture tree is listed with sizes before and after
// each scan and never changes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <map>

#include "IndexRows.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/UUIDText.hpp"
#include "Tools/ScanRootPolicy.hpp"
#include "Tools/StartScanTool.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::ToolFixture;

// On Linux the system's Flatpak applications stand where /Applications does.
const std::string outsideTail =
    " outside the home folder and /var/lib/flatpak/app (the system's Flatpak apps). Agents can only scan those. "
    "Ask the user to scan other folders from the Velmora app.";

// Every entry below the folder with its size (folders and links as 0), by path.
std::map<std::string, std::uintmax_t> listing(const fs::path& folder) {
    // A map sorted by path, so two listings compare equal whatever order the file system returns
    // the entries in.
    std::map<std::string, std::uintmax_t> entries;
    // By default this iterator does not descend into linked folders, so a link leading out of the
    // tree adds one entry and no more.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_regular_file follows links, hence the separate is_symlink check: without it a link to
        // a file would be listed with its target's size.
        entries[entry.path().string()] = entry.is_regular_file() && !entry.is_symlink() ? entry.file_size() : 0;
    }
    return entries;
}

// Holds every scan job of the context at its start until released or asked
// to stop; releases and takes itself off the context on destruction, so that
// no job waits for ever. Its state is shared with the jobs that wait on it.
class Gate {
public:
    // The context must outlive the gate. Declaring the gate after the fixture gives that, since
    // locals are destroyed in reverse order.
    explicit Gate(ToolContext& context) : context_(context) {
        // The function holds its own share of the state and not the Gate object, so a job still
        // waiting has a valid lock even once the Gate is gone.
        context.setScanGate([state = state_](const std::string&, std::stop_token stop) {
            std::unique_lock lock(state->lock);
            // Returns when the gate opens or when the job is asked to stop. Without the stop token
            // a cancelled scan would stay held here.
            state->changed.wait(lock, stop, [&] { return state->open; });
        });
    }
    ~Gate() {
        // Taken off the context first, so later scans are not held; the release then frees the
        // jobs already waiting.
        context_.setScanGate({});
        release();
    }
    void release() {
        std::lock_guard guard(state_->lock);
        // Stays true for good: a job that reaches the gate after the release passes straight
        // through.
        state_->open = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex lock;
        // The _any variant is needed because std::condition_variable has no wait that takes a stop
        // token.
        std::condition_variable_any changed;
        bool open = false;
    };
    ToolContext& context_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct ScanToolsFixture : ToolFixture {
    // The listing is taken after the tree is written and before a scan can start, so it is the
    // state each scan must leave behind.
    ScanToolsFixture() {
        test::writeFixtureHome(tree);
        before = listing(tree);
    }
    // The scan has to end before the tree is listed and before the base fixture's folder and
    // context go. A test that holds a scan must have opened its gate by then, or the wait below
    // runs into its limit.
    ~ScanToolsFixture() {
        waitForEnd();
        EXPECT_EQ(listing(tree), before);
    }

    // Confirms for the caller, so tests that use this helper are about what happens after consent.
    // The refusals call the tool directly.
    JSONValue start(JSONValue arguments) {
        arguments["confirm"] = true;
        return test::payloadOf(*this, "start_scan", arguments);
    }
    // Without an id the tool answers for the scan this server started last, running or ended.
    JSONValue status(const std::optional<std::string>& id = std::nullopt) {
        return test::payloadOf(*this, "get_scan_status", id ? JSONValue{{"scan_id", *id}} : JSONValue::object());
    }
    // Polls the tracker until no scan is running. The two minutes are an upper limit for slow
    // machines; it returns as soon as the scan ends.
    void waitForEnd() {
        EXPECT_TRUE(test::eventually([&] { return !context.tracker().currentRunningId(); },
                                     std::chrono::minutes(2)));
    }

    // Lies inside the fixture's home, which is why paths such as "~/tree" reach it.
    fs::path tree = homeFolder.path() / "tree";
    std::map<std::string, std::uintmax_t> before;
};

TEST(StartScan, WithoutConfirmationNothingStarts) {
    ScanToolsFixture f;
    const std::string text =
        "start_scan needs confirm: true. A scan takes minutes and reads every file under its folders. Ask the user "
        "whether to scan (and which folders), then call start_scan again with confirm: true. To answer from existing "
        "data instead, call list_scans or get_storage_overview.";
    // A missing confirm and confirm: false get the same text, as a tool failure that an agent can
    // read and act on. Malformed arguments, in the cases that follow, are protocol errors instead.
    EXPECT_EQ(f.failure("start_scan", JSONValue{{"quick", true}}), text);
    EXPECT_EQ(f.failure("start_scan", JSONValue{{"confirm", false}, {"paths", {f.tree.string()}}}), text);
    EXPECT_EQ(test::invalidParams(f, "start_scan", JSONValue{{"confirm", "yes"}}), "confirm must be a boolean");
    // Both ways of choosing roots at once are refused rather than one silently winning.
    EXPECT_EQ(test::invalidParams(f, "start_scan", JSONValue{{"confirm", true}, {"quick", true}, {"paths", {"~"}}}),
              "Pass either paths or quick: true, not both");
    // An empty array counts as naming no folder and does not fall back to a quick scan.
    EXPECT_EQ(test::invalidParams(f, "start_scan", JSONValue{{"confirm", true}, {"paths", JSONValue::array()}}),
              "Pass paths (a non-empty array) or quick: true");
    // Nothing may be left behind by a refusal: the tracker knows no scan and the index has no row.
    EXPECT_EQ(f.context.tracker().mostRecentId(), std::nullopt);
    EXPECT_TRUE(ScanSummaryStore::allScans(*f.context.store()).empty());
}

TEST(StartScan, RefusesFoldersOutsideTheHomeFolder) {
    ScanToolsFixture f;
    // The link sits inside the home folder but leads out of it. Roots are judged by where they
    // lead, so the refusal names /etc and not the link.
    fs::create_symlink("/etc", f.homeFolder.path() / "etc-link");
    // The wording follows the number of folders: one "is" outside, two "are". Bad spellings and
    // missing folders are reported one by one, joined by semicolons, so a single call shows every
    // problem in these lists.
    const std::vector<std::pair<JSONValue, std::string>> cases{
        {JSONValue{"/"}, "Cannot start scan: / is" + outsideTail},
        {JSONValue{"/", "/etc"}, "Cannot start scan: /, /etc are" + outsideTail},
        {JSONValue{"~/etc-link"}, "Cannot start scan: /etc is" + outsideTail},
        {JSONValue{"relative/dir", "~/x/../y"},
         "Cannot start scan: relative/dir is not an absolute or ~-prefixed path; ~/x/../y contains a .. component."},
        {JSONValue{"~/missing", "~/tree/misc.bin"},
         "Cannot start scan: " + f.home() + "/missing does not exist; " + f.home() + "/tree/misc.bin is not a "
         "directory."},
    };
    for (const auto& [paths, text] : cases) {
        EXPECT_EQ(f.failure("start_scan", JSONValue{{"confirm", true}, {"paths", paths}}), text) << paths.dump();
    }
    // Checked once after the loop, so it covers all the refused calls together.
    EXPECT_EQ(f.context.tracker().mostRecentId(), std::nullopt);
    EXPECT_TRUE(ScanSummaryStore::allScans(*f.context.store()).empty());
}

// A held quick scan runs with no phase yet and keeps the one scan slot; once
// released it finishes, and a full rescan of the same roots says why it read
// everything.
TEST(StartScan, AHeldScanRunsThenFinishes) {
    ScanToolsFixture f;
    // On the heap so that the test can take the gate off halfway, before the second scan.
    auto gate = std::make_unique<Gate>(f.context);
    const auto started = f.start(JSONValue{{"quick", true}});
    const std::string id = started["scan_id"].get<std::string>();
    EXPECT_TRUE(isUUIDText(id));
    // Converting it to upper case changes nothing, so the id is already in that form.
    EXPECT_EQ(id, upperCaseUUIDText(id));
    EXPECT_EQ(started["status"], "running");
    EXPECT_EQ(started["roots"], JSONValue{f.home()});  // no /Applications here
    EXPECT_EQ(started["runs_in"], "mcp_session");
    EXPECT_EQ(started["message"],
              "Scan started in this MCP process. It is cancelled and deleted if this session ends. Poll get_scan_status "
              "with this scan_id.");
    // The scan it just started is new: neither old nor stopped before its end.
    EXPECT_EQ(started["scan_age"],
              (JSONValue{{"scan_id", id}, {"scanned_at", nullptr}, {"age_hours", nullptr}}));
    EXPECT_EQ(started["summary"].get<std::string>().find("old"), std::string::npos) << started["summary"];

    const auto running = f.status();
    EXPECT_EQ(running["scan_id"], id);
    EXPECT_FALSE(running["scan_age"].contains("note")) << running.dump();
    EXPECT_EQ(running["status"], "running");
    // The job waits at the gate before its first phase, so there is no phase or detail to report
    // yet.
    EXPECT_TRUE(running["phase"].is_null());
    EXPECT_TRUE(running["detail"].is_null());
    EXPECT_EQ(running["started_at"], "2026-03-05T00:00:00Z");
    // The fixture's clock stands still, so the elapsed time is exactly 0 and finished_at later
    // equals started_at.
    EXPECT_EQ(running["elapsed_seconds"], 0.0);
    EXPECT_FALSE(running.contains("finished_at"));
    // A different folder is asked for and still refused: the limit is one running scan per server,
    // not one per root.
    EXPECT_EQ(f.failure("start_scan", JSONValue{{"confirm", true}, {"paths", {"~/tree"}}}),
              "Scan " + id + " is already running. Poll get_scan_status with that scan_id and start a new scan after it "
              "finishes.");

    gate->release();
    f.waitForEnd();
    const auto finished = f.status(id);
    EXPECT_EQ(finished["status"], "finished") << finished.dump();
    EXPECT_EQ(finished["mode"], "full");
    // The first scan is full because there is nothing earlier to build on. That is expected, so no
    // reason is given.
    EXPECT_FALSE(finished.contains("full_scan_reason"));
    EXPECT_GT(finished["records_indexed"].get<std::int64_t>(), 10);
    EXPECT_EQ(finished["failure_count"], 0);
    EXPECT_EQ(finished["failures"], JSONValue::array());
    EXPECT_EQ(finished["finished_at"], "2026-03-05T00:00:00Z");
    const auto scans = ScanSummaryStore::allScans(*f.context.store());
    // An ASSERT because the next line indexes the list, which would be out of range if it were
    // empty.
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_TRUE(scans[0].isComplete());

    // Removes the gate from the context, so the second scan starts without being held.
    gate.reset();
    const auto again = f.start(JSONValue{{"quick", true}, {"full_rescan", true}});
    f.waitForEnd();
    const auto rescan = f.status();
    EXPECT_EQ(rescan["scan_id"], again["scan_id"]);
    EXPECT_EQ(rescan["status"], "finished") << rescan.dump();
    EXPECT_EQ(rescan["mode"], "full");
    // By now a complete scan of the same roots exists, so reading everything needs explaining, and
    // the reason is the argument the caller passed.
    EXPECT_EQ(rescan["full_scan_reason"], "full rescan requested");
}

TEST(StartScan, PathsAreScannedAtTheirCanonicalFolder) {
    ScanToolsFixture f;
    // Keeps the job at its start, so the roots in the answer are looked at before a scan has run.
    Gate gate(f.context);
    fs::create_symlink(f.tree / "Documents", f.homeFolder.path() / "docs-link");
    const auto started = f.start(JSONValue{{"paths", {"~/tree/", "~/docs-link"}}});
    // The trailing slash is gone and the link is replaced by its target. Documents lies inside
    // tree, yet both are kept: nested roots are not merged in this answer.
    EXPECT_EQ(started["roots"], (JSONValue{test::realPath(f.tree), test::realPath(f.tree / "Documents")}));
    gate.release();
}

// A root swapped for a link between the call and the job's start ends the
// scan failed with the recheck's reason, and nothing is written.
TEST(StartScan, ARootReplacedByALinkBeforeTheJobStartsFails) {
    ScanToolsFixture f;
    const fs::path root = f.homeFolder.path() / "swap";
    // Left empty, because fs::remove further down deletes a folder only when nothing is in it.
    fs::create_directories(root);
    Gate gate(f.context);
    const auto started = f.start(JSONValue{{"paths", {root.string()}}});
    // Taken from the answer because the failure names the canonical path, which differs from the
    // one passed in if the temporary folder is itself reached through a link.
    const std::string canonicalRoot = started["roots"][0].get<std::string>();
    fs::remove(root);
    // The swap falls between the check made by the call and the one made by the job. The link's
    // target is inside the home folder, so it is the link itself that is refused, not the place it
    // leads to.
    fs::create_symlink(f.tree, root);
    gate.release();
    f.waitForEnd();

    const auto failed = f.status();
    EXPECT_EQ(failed["status"], "failed");
    EXPECT_EQ(failed["message"], canonicalRoot + " is no longer a folder");
    EXPECT_TRUE(failed.contains("finished_at"));
    // The recheck comes before the scan's first write, so a failure there leaves no half-made scan
    // in the index.
    EXPECT_TRUE(ScanSummaryStore::allScans(*f.context.store()).empty());
}

// The end of the session stops a held scan and deletes it: the scan reads
// "Scan cancelled", no row of it is left, and a new server does not know it.
TEST(StartScan, TheEndOfTheSessionCancelsAndDeletesAHeldScan) {
    ScanToolsFixture f;
    // Not released in this test: the job can leave the gate through its stop token, which is what
    // abandoning the scan has to trigger.
    Gate gate(f.context);
    const std::string id = f.start(JSONValue{{"paths", {"~/tree"}}})["scan_id"].get<std::string>();
    // Returns the id of the scan it stopped, waiting at most 30 s for it.
    EXPECT_EQ(f.context.abandonRunningScan(std::chrono::seconds(30)), id);
    f.waitForEnd();
    // This server's tracker still remembers the scan and why it ended, although the index no
    // longer holds it.
    const auto stopped = f.status(id);
    EXPECT_EQ(stopped["status"], "failed");
    EXPECT_EQ(stopped["message"], "Scan cancelled");
    EXPECT_TRUE(ScanSummaryStore::allScans(*f.context.store()).empty());

    // Opens the same database with a tracker of its own. Neither place knows the id now, so the
    // status is "unknown" and not "failed".
    const auto next = std::make_shared<ToolContext>(f.database.string(), ScanOwnership::session, test::fixedNow);
    const auto result = ToolRegistry::call("get_scan_status", JSONValue{{"scan_id", id}}, *next,
                                           ToolRegistry::defaultDeadlineSeconds);
    EXPECT_EQ(result.payload["status"], "unknown");
}

// In the desktop application's server the scan runs in the application, and
// the application hears when it ends, also after a refusal at the start.
TEST(StartScan, TheApplicationIsToldWhenItsScanEnds) {
    ScanToolsFixture f;
    // The callback can run on the scan's own thread, so the list is guarded on both sides. Lock
    // and list are declared before the context that calls back into them, and so outlive it.
    std::mutex lock;
    std::vector<std::string> ended;
    const auto app = std::make_shared<ToolContext>(f.database.string(), ScanOwnership::app, test::fixedNow, nullptr,
                                                   [&](const std::string& id) {
                                                       std::lock_guard guard(lock);
                                                       ended.push_back(id);
                                                   });
    const auto call = [&](const JSONValue& arguments) {
        return ToolRegistry::call("start_scan", arguments, *app, ToolRegistry::defaultDeadlineSeconds).payload;
    };
    const fs::path gone = f.homeFolder.path() / "gone";
    // Must exist when the call checks it, or start_scan would refuse at once and no scan would be
    // there to end.
    fs::create_directories(gone);
    {
        Gate gate(*app);
        const auto started = call(JSONValue{{"confirm", true}, {"paths", {gone.string()}}});
        EXPECT_EQ(started["runs_in"], "app");
        EXPECT_EQ(started["message"],
                  "Scan started in the Velmora app. It keeps running if this session ends. Poll get_scan_status with "
                  "this scan_id.");
        // Removed while the job is held. The gate's destructor at the end of this block then lets
        // the job go on to find the folder missing.
        fs::remove(gone);
    }
    // Waits for the callback rather than for the tracker, as the callback is what this test is
    // about. The ASSERT protects ended[0] below.
    ASSERT_TRUE(test::eventually([&] {
        std::lock_guard guard(lock);
        return ended.size() == 1;
    }));
    // No id comes back, unlike for the held session scan in the test before: there is nothing here
    // for the end of a session to stop.
    EXPECT_EQ(app->abandonRunningScan(std::chrono::seconds(1)), std::nullopt);
    const auto id = app->tracker().mostRecentId();
    ASSERT_TRUE(id);
    EXPECT_EQ(ended[0], *id);
    // The expected path is built from the resolved home folder, because a folder that is gone can
    // no longer be resolved itself.
    EXPECT_EQ(app->tracker().scan(*id)->state, (ScanState{ScanFailed{test::realPath(f.homeFolder.path()) +
                                                                     "/gone is no longer a folder"}}));
}

TEST(ScanStatus, AnswersFromTheIndexForScansThisServerDidNotStart) {
    ToolFixture f;
    EXPECT_EQ(f.failure("get_scan_status"),
              "No scan has been started by this server. Pass a scan_id or call start_scan.");
    test::completeScan(f, "DONE", {{f.home() + "/a", 10}});
    // Metadata and rows without markScanComplete: this is how an interrupted scan looks in the
    // index.
    ScanSummaryStore::writeScanMetadata(f.writer(), "HALF", test::dateAt(1772600000), {f.home()});
    test::writeRows(f.writer(), "HALF", {{f.home() + "/b", 10}, {f.home() + "/c", 10}});

    const auto done = test::payloadOf(f, "get_scan_status", JSONValue{{"scan_id", "DONE"}});
    // The whole payload is compared, so an extra key would fail. The scan age and summary are
    // copied from the answer itself, which leaves their content to other tests.
    EXPECT_EQ(done, (JSONValue{{"scan_id", "DONE"},
                               {"status", "complete"},
                               {"in_index", true},
                               {"roots", {f.home()}},
                               {"records_indexed", 1},
                               {"message", "This scan finished in another session. Query it with the other tools."},
                               {"scan_age", done["scan_age"]},
                               {"summary", done["summary"]}}));
    const auto half = test::payloadOf(f, "get_scan_status", JSONValue{{"scan_id", "HALF"}});
    EXPECT_EQ(half["status"], "incomplete");
    // The count comes from the two rows written above, as no tracker entry exists for this scan.
    EXPECT_EQ(half["records_indexed"], 2);
    EXPECT_EQ(half["message"],
              "This scan never finished: it was interrupted or is still running in the Velmora app. Its data is "
              "partial.");
    // An id found nowhere gets a normal answer with a status, not a tool failure, and the keys
    // that describe a scan, such as roots, are left out.
    const auto unknown = test::payloadOf(f, "get_scan_status", JSONValue{{"scan_id", ""}});
    EXPECT_EQ(unknown["status"], "unknown");
    EXPECT_EQ(unknown["in_index"], false);
    EXPECT_FALSE(unknown.contains("roots"));
    EXPECT_EQ(unknown["message"], "No scan with this id is tracked by this server or present in the index.");
    EXPECT_EQ(test::invalidParams(f, "get_scan_status", JSONValue{{"scan_id", 7}}), "scan_id must be a string");
}

TEST(ScanStatus, AFinishedScanListsItsFirstTenReadFailures) {
    ToolFixture f;
    // The tracker is fed by hand, with no job and no rows in the index, so the figures below can
    // come from the ScanWorkflowResult alone.
    ASSERT_EQ(f.context.tracker().begin("S", {"/r"}), std::nullopt);
    ScanWorkflowResult result;
    result.scanId = "S";
    result.scanRecordCount = 7;
    result.mode.fallback = IncrementalFallback::of(IncrementalFallback::Kind::noBaseScan);
    for (int i = 0; i < 25; ++i) {
        ScanFailure failure;
        failure.kind = ScanFailure::Kind::enumerationRead;
        failure.count = 1;
        failure.errorDescription = "Permission denied " + std::to_string(i);
        result.scanFailures.push_back(failure);
    }
    f.context.tracker().finish("S", result);
    const auto payload = test::payloadOf(f, "get_scan_status");
    // The count covers all 25 failures while the list stops at ten, so a reader can tell that some
    // are not shown.
    EXPECT_EQ(payload["failure_count"], 25);
    ASSERT_EQ(payload["failures"].size(), 10u);
    // Index 9 holds "Permission denied 9": the list keeps the first ten in their original order.
    EXPECT_EQ(payload["failures"][9],
              (JSONValue{{"kind", "enumerationRead"}, {"count", 1}, {"error", "Permission denied 9"}}));
    EXPECT_FALSE(payload.contains("full_scan_reason"));  // no earlier scan is no reason to tell
    EXPECT_EQ(payload["records_indexed"], 7);
}

// Agents may scan where a quick scan reads: the home folder, "/Applications"
// and the system Flatpak installation's applications; the descriptions say so.
TEST(ScanRootPolicy, TheSharedApplicationFoldersAreAllowed) {
    // Both folders are in the policy on Linux too; it is the adapted wording, checked next, that
    // leaves /Applications out.
    EXPECT_EQ(ScanRootPolicy::alwaysAllowed(),
              (std::vector<std::string>{"/Applications", "/var/lib/flatpak/app"}));
    // The static definition is passed through the platform's words first, since that step puts the
    // Flatpak folder in the text. The parameter's description has to change along with the tool's
    // own.
    const auto definition = StartScanTool::staticDefinition().adapted(PlatformWords::system());
    EXPECT_NE(definition.description.find(
                  "quick: true (home folder plus, when it exists, /var/lib/flatpak/app with "
                  "the system's Flatpak apps)"),
              std::string::npos)
        << definition.description;
    EXPECT_EQ(definition.inputSchema["properties"]["quick"]["description"],
              "Scan the home folder and /var/lib/flatpak/app (the system's Flatpak apps) instead of explicit "
              "paths.");
}

// The policy's own examples over two bases: the home folder and an extra
// root standing in for "/Applications", which Linux does not have.
TEST(ScanRootPolicy, AllowsOnlyCanonicalFoldersInsideTheBases) {
    test::TempDir dir;
    // Resolved first, because the policy accepts canonical paths only and the temporary folder may
    // itself lie behind a link.
    const std::string base = test::realPath(dir.path());
    const std::string home = base + "/home";
    const std::string apps = base + "/Apps";
    // Apps2 begins with the same letters as Apps but is a sibling of it, so a plain comparison of
    // text prefixes would wrongly let it in.
    for (const auto& folder : {home + "/a", apps + "/Tool", base + "/Apps2", base + "/other"}) {
        fs::create_directories(folder);
    }
    fs::create_symlink(base + "/other", home + "/out-link");
    fs::create_symlink(apps, base + "/apps-link");

    // The first three are allowed: the base itself, a folder in it with a trailing slash, and one
    // in the extra root. The other five are refused and come back as given, in the same order.
    // "/a/../a" would lead inside the home folder, but a path with a .. component is refused
    // anyway.
    const std::vector<std::string> roots{home,       home + "/a/", apps + "/Tool", base + "/Apps2", "/",
                                         home + "/out-link", home + "/a/../a", base + "/missing"};
    EXPECT_EQ(ScanRootPolicy::refused(roots, home, {apps}),
              (std::vector<std::string>{base + "/Apps2", "/", home + "/out-link", home + "/a/../a", base + "/missing"}));
    // An extra root reached through a link, or the whole disk, never counts.
    EXPECT_EQ(ScanRootPolicy::refused({apps + "/Tool"}, home, {base + "/apps-link"}),
              std::vector<std::string>{apps + "/Tool"});
    // If "/" counted as a base, every folder on the disk would be inside it.
    EXPECT_EQ(ScanRootPolicy::refused({apps + "/Tool"}, home, {"/"}), std::vector<std::string>{apps + "/Tool"});

    // The recheck returns nothing when the root still holds, otherwise the reason as text.
    EXPECT_EQ(ScanRootPolicy::recheck({home + "/a"}, home, {}), std::nullopt);
    EXPECT_EQ(ScanRootPolicy::recheck({home + "/out-link"}, home, {}), home + "/out-link is no longer a folder");
    // A real folder, but no base contains it now that the extra root is not passed. The text
    // therefore differs from that for a link, which is no longer a folder.
    EXPECT_EQ(ScanRootPolicy::recheck({apps + "/Tool"}, home, {}), apps + "/Tool changed and is no longer allowed");
}

}  // namespace
}  // namespace velmora
