/*
 * Checks what the velmora-scan commands print and the status they end with, partly by running the
 * built program and partly by calling VelmoraScanCLI inside the test process. Tests of a single
 * run's text build an undo log entry by hand and pass it to historyLines; tests of listing and of
 * the ledger write such entries into a temporary index, close it, and let the program read it
 * back. The last tests reclaim two real scanned folders while a stream buffer plays the user,
 * changing something in the middle of the question and then answering it. Expected text is written
 * out in full in many places, so a change of wording, order or rounding has to be made here too.
 * Standard streams are process-wide, so code that swaps their buffers puts the old ones back
 * before it checks anything.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/UndoLogEntry.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::runProgram;
using test::ScopedEnv;
using test::TempDir;
using test::writeFile;

// Runs the built program once per row of a table and compares the exit status and both output
// streams. In the table 64 goes with arguments that are refused, 1 with an index or a scan that is
// not there, and 0 with a command that did its work.
TEST(ReclaimMessages, UsageErrorsMessagesAndStatuses) {
    TempDir data;
    // The index is created and closed again in the block below, so the program finds an existing
    // index without any scan in it. Rows that name the scan "none" need exactly this state: the
    // file opens, but the id is unknown.
    const std::string db = (data / "index.sqlite").string();
    { IndexStore created(db); }
    // Two folder levels above this file do not exist. Opening an index for writing could create
    // them, which the last check of the test would notice.
    const std::string missingFolder = (data / "no" / "such" / "index.sqlite").string();
    const std::string previewUsage = "velmora-scan: preview --scan-id <id> [--include <selector>]...\n";
    const std::string reclaimUsage = "velmora-scan: reclaim --scan-id <id> --include <selector>...\n";
    const std::string previewNone = "velmora-scan: preview requires at least one --include <selector>\n";
    const std::string reclaimNone = "velmora-scan: reclaim requires at least one --include <selector>\n";
    struct Case {
        // The arguments after the program's name, passed as separate strings, so an empty string
        // or a line break in a scan id reaches the program as it is.
        std::vector<std::string> args;
        int status;
        std::string out;  // "*" when only the header is checked
        std::string err;  // a prefix when it ends with "…"
    };
    // The common end of each selector refusal. It starts with the full stop that closes the
    // sentence after the quoted selector, so a row only adds its own beginning.
    const std::string invalid =
        ". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or path:<absolute path>.\n";
    // Rows differ in small ways that matter. Without --scan-id the whole usage line is printed,
    // but with a scan id and no selector a shorter message is. An option that needs a value does
    // not swallow a following option: in "--include --yes" the selector counts as missing.
    // "dev-cache:" with nothing after the colon is a valid selector, so that row gets as far as
    // the unknown scan, while "path:" is refused at once.
    const std::vector<Case> cases{
        {{"preview"}, 64, "", previewUsage},
        {{"preview", "--db", db, "--include", "all-dev-caches"}, 64, "", previewUsage},
        {{"preview", "--include", "all-dev-caches", "--scan-id"},
         64,
         "",
         "velmora-scan: preview: --scan-id requires a value\n"},
        {{"reclaim", "--yes"}, 64, "", reclaimUsage},
        {{"preview", "--scan-id", "S", "--db", db}, 64, "", previewNone},
        // Every argument is read strictly: an unknown option, a stray value,
        // a value of no selector form or a missing value is refused.
        {{"preview", "--scan-id", "S", "--db", db, "--include", "foo:bar"},
         64,
         "",
         "velmora-scan: preview: Invalid selector \"foo:bar\"" + invalid},
        {{"preview", "--scan-id", "S", "--db", db, "--include", "path:relative/x"},
         64,
         "",
         "velmora-scan: preview: Invalid selector \"path:relative/x\"" + invalid},
        {{"preview", "--scan-id", "S", "--db", db, "--include", "path:"},
         64,
         "",
         "velmora-scan: preview: Invalid selector \"path:\"" + invalid},
        {{"preview", "--scan-id", "S", "--db", db, "--include", "all-dev-caches", "--include"},
         64,
         "",
         "velmora-scan: preview: --include requires a selector\n"},
        {{"reclaim", "--scan-id", "S", "--db", db, "--include", "--yes"},
         64,
         "",
         "velmora-scan: reclaim: --include requires a selector\n"},
        {{"reclaim", "--scan-id", "S", "--db", db, "--include", "app"},
         64,
         "",
         "velmora-scan: reclaim: Invalid selector \"app\"" + invalid},
        {{"reclaim", "--scan-id", "S", "--db", db, "--include", "all-dev-caches", "--dry-run", "--yes"},
         64,
         "",
         "velmora-scan: reclaim: unknown argument --dry-run\n"},
        {{"reclaim", "--scan-id", "S", "--db", db, "--include", "all-dev-caches", "stray"},
         64,
         "",
         "velmora-scan: reclaim: unknown argument stray\n"},
        {{"classify", "--scan-id", "S", "--db", db, "--fast"},
         64,
         "",
         "velmora-scan: classify: unknown argument --fast\n"},
        {{"rollup", "--scan-id", "S", "extra"}, 64, "", "velmora-scan: rollup: unknown argument extra\n"},
        {{"dev-caches", "--scan-id", "S", "--db"},
         64,
         "",
         "velmora-scan: dev-caches: --db requires a path\n"},
        {{"dev-caches", "--scan-id", "S", "--db", "--yes"},
         64,
         "",
         "velmora-scan: dev-caches: --db requires a path\n"},
        {{"history", "--limit", "abc", "--db", db},
         64,
         "",
         "velmora-scan: history: --limit needs a whole number, 0 or more, not abc\n"},
        // A negative limit would list every run.
        {{"history", "--limit", "-1", "--db", db},
         64,
         "",
         "velmora-scan: history: --limit needs a whole number, 0 or more, not -1\n"},
        // An option that takes one value is given once; an empty path names no index.
        {{"preview", "--scan-id", "A", "--scan-id", "B", "--db", db, "--include", "all-dev-caches"},
         64,
         "",
         "velmora-scan: preview: --scan-id is given twice\n"},
        {{"reclaim", "--scan-id", "A", "--db", db, "--include", "all-dev-caches", "--db", db},
         64,
         "",
         "velmora-scan: reclaim: --db is given twice\n"},
        {{"history", "--limit", "1", "--limit", "2", "--db", db},
         64,
         "",
         "velmora-scan: history: --limit is given twice\n"},
        // A flag too is given once, and two that contradict each other are refused.
        {{"reclaim", "--scan-id", "A", "--db", db, "--include", "all-dev-caches", "--permanent",
          "--permanent"},
         64,
         "",
         "velmora-scan: reclaim: --permanent is given twice\n"},
        {{"reclaim", "--yes", "--scan-id", "A", "--db", db, "--include", "all-dev-caches", "--yes"},
         64,
         "",
         "velmora-scan: reclaim: --yes is given twice\n"},
        {{"reclaim", "--scan-id", "A", "--yes-destructive", "--db", db, "--include", "all-dev-caches",
          "--yes-destructive"},
         64,
         "",
         "velmora-scan: reclaim: --yes-destructive is given twice\n"},
        {{"history", "--all", "--db", db, "--all"}, 64, "", "velmora-scan: history: --all is given twice\n"},
        {{"scan", "/tmp", "--db", db, "--sequential", "--sequential"},
         64,
         "",
         "velmora-scan: scan: --sequential is given twice\n"},
        {{"scan", "/tmp", "--parallel", "--db", db, "--sequential"},
         64,
         "",
         "velmora-scan: scan: --parallel and --sequential cannot be given together\n"},
        {{"/tmp", "--sequential", "--parallel", "--db", db},
         64,
         "",
         "velmora-scan: scan: --parallel and --sequential cannot be given together\n"},
        {{"scan", "/tmp", "--db", db, "--scan-id", "A", "--scan-id", "B"},
         64,
         "",
         "velmora-scan: scan: --scan-id is given twice\n"},
        {{"preview", "--scan-id", "S", "--db", "", "--include", "all-dev-caches"},
         64,
         "",
         "velmora-scan: preview: --db requires a path\n"},
        {{"classify", "--scan-id", "S", "--db", ""},
         64,
         "",
         "velmora-scan: classify: --db requires a path\n"},
        {{"history", "--db", ""}, 64, "", "velmora-scan: history: --db requires a path\n"},
        {{"history", "--db", db, "--verbose"}, 64, "", "velmora-scan: history: unknown argument --verbose\n"},
        {{"scan", "/tmp", "--db", db, "--scan-id", "a/b"},
         64,
         "",
         "velmora-scan: scan: a scan id must not be empty and holds no line break and no \"/\"\n"},
        {{"scan", "/tmp", "--db", db, "--scan-id", ""},
         64,
         "",
         "velmora-scan: scan: a scan id must not be empty and holds no line break and no \"/\"\n"},
        {{"preview", "--scan-id", "a\nb", "--db", db, "--include", "all-dev-caches"},
         64,
         "",
         "velmora-scan: preview: a scan id must not be empty and holds no line break and no \"/\"\n"},
        {{"preview", "--scan-id", "S", "--db", missingFolder, "--include", "all-dev-caches"},
         1,
         "",
         "error: There is no index at " + missingFolder + ".\n"},
        {{"reclaim", "--scan-id", "S", "--db", missingFolder, "--include", "all-dev-caches"},
         1,
         "",
         "error: …"},
        {{"history", "--db", missingFolder}, 1, "", "error: …"},
        // A scan the index does not hold is refused: a plan of it would offer
        // rows that belong to no scan, or paths the scan never saw.
        {{"preview", "--scan-id", "none", "--db", db, "--include", "all-dev-caches"},
         1,
         "",
         "error: The index holds no scan with the id none.\n"},
        {{"preview", "--scan-id", "none", "--db", db, "--include", "dev-cache:"},
         1,
         "",
         "error: The index holds no scan with the id none.\n"},
        {{"reclaim", "--scan-id", "none", "--db", db, "--include", "all-dev-caches"},
         1,
         "",
         "error: The index holds no scan with the id none.\n"},
        {{"history", "--db", db}, 0, "No reclaim history.\n", ""},
        {{"history", "--db", db, "--limit", "0"}, 0, "No reclaim history.\n", ""},
    };
    for (const auto& c : cases) {
        const auto run = runProgram(VELMORA_SCAN_BINARY, c.args);
        // The joined arguments only label a failing row; the program itself was given the separate
        // strings.
        const std::string shown = fmt::format("{}", fmt::join(c.args, " "));
        EXPECT_EQ(run.exitCode, c.status) << shown << "\n" << run.err;
        // The ellipsis is one character but three bytes in UTF-8, so three bytes are cut off to
        // get the prefix: "error: …" is compared as "error: ". The text after it is left open, but
        // it must still fit on one line.
        if (c.err.ends_with("…")) {
            EXPECT_TRUE(run.err.starts_with(c.err.substr(0, c.err.size() - 3))) << shown << ": " << run.err;
            EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        } else {
            EXPECT_EQ(run.err, c.err) << shown;
        }
        if (c.out != "*") {
            EXPECT_EQ(run.out, c.out) << shown;
            continue;
        }
        const auto shownLines = lines(run.out);
        ASSERT_EQ(shownLines.size(), 5u) << run.out;
        EXPECT_TRUE(shownLines[0].starts_with("Plan id: ")) << shown;
        EXPECT_EQ(std::vector<std::string>(shownLines.begin() + 1, shownLines.end()),
                  (std::vector<std::string>{"Items:   0", "Total:   0 B", "Tier:    auto", ""}))
            << shown;
    }
    // Checked after the whole table, so it covers preview, reclaim and history alike: a command
    // that is given a path in a missing folder must not leave that folder behind.
    EXPECT_FALSE(fs::exists(data / "no"));
}

TEST(ReclaimMessages, AnswersToTheQuestion) {
    // Blanks around the answer and the case of its letters do not count, and the closing line
    // break may be missing. The word itself must be exactly "y" or "yes", so "yep" and "y es" mean
    // no, as do an empty line and the end of input.
    const std::vector<std::pair<std::string, bool>> answers{
        {"y\n", true}, {"Y\n", true},    {"yes\n", true},  {"  YES \t\n", true},
        {"yes", true}, {"yep\n", false}, {"n\n", false},   {"\n", false},
        {"", false},   {"no\n", false},  {"y es\n", false}};
    for (const auto& [input, expected] : answers) {
        std::istringstream in(input);
        std::ostringstream out;
        // Setting a stream's buffer also resets its error state, so a row that ran into the end of
        // input, such as "", does not make the next row's read fail. The old buffers are kept
        // because `in` and `out` are gone after this round of the loop.
        auto* oldIn = std::cin.rdbuf(in.rdbuf());
        auto* oldOut = std::cout.rdbuf(out.rdbuf());
        const bool answer = VelmoraScanCLI::askConfirmation("Proceed with reclaim?");
        std::cin.rdbuf(oldIn);
        std::cout.rdbuf(oldOut);
        std::cin.clear();
        EXPECT_EQ(answer, expected) << "'" << input << "'";
        // The choice is appended to the question and no line break follows, so whatever is printed
        // next continues on the same line. TheItemIsLeftOut relies on this when it looks at the
        // output.
        EXPECT_EQ(out.str(), "Proceed with reclaim? [y/N]: ");
    }
}

// Builds one item's result for the tests of a run's end and summary. The fixed 1000 bytes print as
// "1.00 KB", because sizes are in decimal units, so a summary shows directly how many of the items
// were counted as reclaimed.
ReclaimItemOutcome outcomeAt(const std::string& path, ReclaimItemOutcome::Status status) {
    ReclaimPlanItem item;
    item.path = ReclaimPlanItem::fileURL(path);
    item.sizeBytes = 1000;
    return {item, std::move(status)};
}

// A run's end follows the run itself: a signal that came after every item
// ran (during the index update) leaves a finished run finished; a run that
// stopped for it exits 130; items not run or failed make an error.
TEST(ReclaimMessages, TheEndOfARunFollowsWhatTheRunDid) {
    using Status = ReclaimItemOutcome::Status;
    struct Case {
        const char* name;
        // Whether the run itself broke off. This, and not the presence of a signal, decides if the
        // run counts as interrupted.
        bool stopped;
        std::optional<int> signal;
        // How many items were left when the run ended. Without `stopped` a count above zero stands
        // for a run that could not be recorded any more.
        std::size_t notRun;
        bool failed;
        std::optional<int> interruptedBy;  // Interrupted with this signal
        std::string error;                 // the message of the error thrown, "" for none
    };
    // Rows two and three hold the same signal and no items left, and differ only in `stopped`: the
    // first ends without an error, the second as interrupted. In the last row a signal came too,
    // but the run was not stopped by it, so the failed item decides the error.
    const std::vector<Case> cases{
        {"finished", false, std::nullopt, 0, false, std::nullopt, ""},
        {"a signal after every item ran", false, SIGINT, 0, false, std::nullopt, ""},
        {"stopped during the last item", true, SIGINT, 0, false, SIGINT,
         "interrupted: the reclaim stopped after the item at hand; `velmora-scan history` lists what moved."},
        {"stopped with items left", true, SIGTERM, 2, false, SIGTERM,
         "interrupted: the reclaim stopped after the item at hand; 2 item(s) were not run; `velmora-scan "
         "history` lists what moved."},
        {"a record that could not be kept", false, std::nullopt, 1, false, std::nullopt,
         "The run could no longer be recorded in the index, so it stopped: 1 item(s) were not run; "
         "`velmora-scan history` lists what moved."},
        {"a failure, and a signal after it", false, SIGINT, 0, true, std::nullopt,
         "1 of 3 items could not be reclaimed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReclaimOutcome outcome("S1", {outcomeAt("/h/a", Status::trashed())});
        // A failure is added beside the trashed item and does not replace it. The outcome then
        // holds two results, yet the message says "1 of 3", since the total comes from the
        // argument given to endReclaim.
        if (c.failed) outcome.items.push_back(outcomeAt("/h/b", Status::failed("No permission.", true)));
        outcome.stopped = c.stopped;
        // Only the plan item is taken from the helper's result; the status passed in is dropped,
        // as an item that was not run has none.
        for (std::size_t i = 0; i < c.notRun; ++i)
            outcome.notRun.push_back(outcomeAt("/h/n", Status::trashed()).item);
        std::optional<int> interrupted;
        std::string error;
        // Both variables start empty, so a normal return of endReclaim leaves them as they are and
        // matches the rows that expect no error. An interruption fills in both, any other runtime
        // error only the message, which keeps the two kinds of end apart.
        try {
            VelmoraScanCLI::endReclaim(outcome, c.signal, 3);
        } catch (const VelmoraScanCLI::Interrupted& stop) {
            interrupted = stop.signal;
            error = stop.what();
        } catch (const std::runtime_error& failure) {
            error = failure.what();
        }
        EXPECT_EQ(interrupted, c.interruptedBy);
        EXPECT_EQ(error, c.error);
    }
}

// Items the runner found protected right before the run are counted on one
// line before what was freed (the command shows its own count before the run).
TEST(ReclaimMessages, ItemsProtectedRightBeforeTheRunAreShown) {
    using Status = ReclaimItemOutcome::Status;
    // Four items of 1000 bytes, one for each way an item can end here. Only the trashed one is
    // counted as reclaimed, so the total is 1.00 KB and not 4.00 KB; the others each get a line of
    // their own, and a failure also gives its reason.
    const ReclaimOutcome outcome(
        "S1", {outcomeAt("/h/a", Status::trashed()), outcomeAt("/h/kept", Status::protectedBy("Protected")),
               outcomeAt("/h/gone", Status::alreadyGone()),
               outcomeAt("/h/b", Status::failed("No permission.", true))});
    const std::vector<std::string> tail{"Reclaimed: 1.00 KB across 1 item", "Already gone, nothing to do: 1",
                                        "  - /h/gone", "Failures:  1", "  - /h/b: No permission."};
    auto expected = tail;
    expected.insert(expected.begin(), "Protected since the plan was built: 1 item(s) left out");
    EXPECT_EQ(VelmoraScanCLI::reclaimOutcomeLines(outcome), expected);
    // With nothing protected, gone or failed, the extra lines are left out entirely instead of
    // being printed with a zero.
    const ReclaimOutcome none("S1", {outcomeAt("/h/a", Status::trashed())});
    EXPECT_EQ(VelmoraScanCLI::reclaimOutcomeLines(none),
              std::vector<std::string>{"Reclaimed: 1.00 KB across 1 item"});
}

// Selectors keep the order in which they were given. A leading "~" becomes the home folder and a
// closing slash is dropped, so "path:~/Projects/old/" names the same item as the path without it.
TEST(ReclaimMessages, SelectorsFromTheArguments) {
    TempDir home;
    ScopedEnv env("HOME", home.path().string());
    // The temporary folder may be reached through a symbolic link. The expected selector is
    // therefore built from the resolved path, in the form the parser yields.
    const std::string h = fs::canonical(home.path()).string();
    using S = ReclaimSelector;
    EXPECT_EQ(
        VelmoraScanCLI::parseIncludes(
            "preview", {"all-dev-caches", "dev-cache:", "app:com.example.tool", "path:~/Projects/old/"}),
        (std::vector<S>{S::allDevCaches(), S::devCache(""), S::appBundle("com.example.tool"),
                        S::path(ReclaimPlanItem::fileURL(h + "/Projects/old"))}));
    // One invalid selector refuses the whole list; the valid one before it is not returned on its
    // own.
    EXPECT_THROW(VelmoraScanCLI::parseIncludes("preview", {"all-dev-caches", "foo:bar"}),
                 VelmoraScanCLI::UsageError);
}

TEST(ReclaimMessages, HistoryLimit) {
    // The largest accepted value is the largest 64-bit signed number. A plus sign is allowed, and
    // 0 is a valid limit, as the history row with "--limit 0" in the first test also shows.
    const std::vector<std::pair<std::string, int64_t>> cases{
        {"3", 3},
        {"+4", 4},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VelmoraScanCLI::parseLimit(text), expected) << text;
    // A minus sign is refused even before a zero, so "-0" fails although its value would be in
    // range. Text before or after the digits fails too, and the run of twenty nines is too large
    // for 64 bits, which must give an error and not a clipped number.
    for (const char* text : {"abc", "", "-", "+", "1a", " 5", "99999999999999999999", "-1", "-0",
                             "-9223372036854775808", "+-1"}) {
        EXPECT_THROW(VelmoraScanCLI::parseLimit(text), VelmoraScanCLI::UsageError) << text;
    }
}

// The base record for the history tests: `trashed` succeeded items named item0, item1 and so on,
// each of 1500 bytes, and one failure. Five items therefore give "7.50 KB". The argument must be
// at least 1, because the failure copies the first succeeded item and front() of an empty vector
// is undefined.
UndoLogEntry entry(ReclaimMode mode, int trashed) {
    UndoLogEntry e;
    // Stored in small letters on purpose for the checks below: history prints the first eight
    // characters in capitals, as "9F8E7D6C".
    e.planId = "9f8e7d6c-0000-4000-8000-000000000001";
    e.scanId = "S1";
    // The 42,900 milliseconds make the time 18:05:42.9. History prints 18:05:42, so the fraction
    // is cut off and not rounded up.
    e.createdAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + std::chrono::hours{18} +
                  std::chrono::minutes{5} + std::chrono::milliseconds{42'900};
    e.mode = mode;
    for (int i = 0; i < trashed; ++i) {
        const std::string name = "item" + std::to_string(i);
        e.succeededItems.push_back(
            {ReclaimPlanItem::fileURL("/home/u/" + name), 1500, ReclaimSafety::confirm, CleanCommand{}, {}});
        // Only Trash moves have a place to be found again. A permanent run keeps this map empty,
        // and its items are listed as deleted instead of with an arrow. The key is the item's path
        // in the same form as in succeededItems, since that is how the two are matched.
        if (mode == ReclaimMode::trash) {
            e.trashURLs[ReclaimPlanItem::fileURL("/home/u/" + name)] =
                ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/" + name);
        }
    }
    e.failedItems.push_back({e.succeededItems.front(), "Not removed: In use", true});
    return e;
}

// Four Docker prunes that succeeded; the image prune freed `imagesFreed`, the others nothing.
void addDockerPrunes(UndoLogEntry& e, int64_t imagesFreed) {
    for (const std::string part : {"images", "containers", "volumes", "build-cache"}) {
        e.succeededItems.push_back({"docker://local/" + part,
                                    1'000'000'000,
                                    ReclaimSafety::confirm,
                                    CleanCommand::shellCommand("/usr/bin/docker", {part, "prune", "-f"}),
                                    {}});
        // The planned size of each prune is 1 GB, but the freed amount recorded here takes its
        // place in the totals and in the item's line. A recorded 0 counts as "nothing freed", not
        // as "unknown": with imagesFreed at 0 the four prunes add 0 B.
        e.freedBytes["docker://local/" + part] = part == "images" ? imagesFreed : 0;
    }
}

// Each run names why its items failed, and where its items went: up to
// three Trash locations, or up to three items a permanent run deleted.
TEST(ReclaimMessages, HistoryLines) {
    const std::string head = "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=";
    const std::string failed = "    failed: /home/u/item0: Not removed: In use";
    // Six lines for five items: the head, the failure, three locations and the count of the other
    // two.
    EXPECT_EQ(VelmoraScanCLI::historyLines(entry(ReclaimMode::trash, 5)),
              (std::vector<std::string>{head + "trash  reclaimed=7.50 KB  items=5  failures=1", failed,
                                        "    item0 \u2192 /home/u/.local/share/Trash/files/item0",
                                        "    item1 \u2192 /home/u/.local/share/Trash/files/item1",
                                        "    item2 \u2192 /home/u/.local/share/Trash/files/item2",
                                        "    (+2 more trashed)"}));
    // Exactly three items fit the limit, so there are five lines, the head, the failure and three
    // locations, and no line with a rest of zero.
    EXPECT_EQ(VelmoraScanCLI::historyLines(entry(ReclaimMode::trash, 3)).size(), 5u);
    EXPECT_EQ(VelmoraScanCLI::historyLines(entry(ReclaimMode::permanent, 5)),
              (std::vector<std::string>{head + "permanent  reclaimed=7.50 KB  items=5  failures=1", failed,
                                        "    /home/u/item0 deleted (1.50 KB)",
                                        "    /home/u/item1 deleted (1.50 KB)",
                                        "    /home/u/item2 deleted (1.50 KB)", "    (+2 more deleted)"}));
}

// A permanent run's deleted items and every run's failures are named like
// its Trash moves: three of each, every one with "--all", each name in its
// visible form; what a tool cleaned is not called deleted.
TEST(ReclaimMessages, HistoryNamesWhatAPermanentRunDeletedAndWhyItemsFailed) {
    // Four deletions and four prunes make items=8, but only the deletions add bytes: 4 × 1500
    // gives 6.00 KB. Each kind of line goes over its limit of three by one, so each gets its own
    // "+1 more" line.
    UndoLogEntry e = entry(ReclaimMode::permanent, 4);
    addDockerPrunes(e, 0);
    // A path may hold control characters. These four would clear a terminal's screen if printed
    // raw, so history must show the escape character as the text \x1B.
    e.succeededItems.front().path = ReclaimPlanItem::fileURL("/home/u/x\033[2J");
    // The failure from entry() is replaced by four others, one more than history names by default.
    e.failedItems.clear();
    for (int i = 0; i < 4; ++i) {
        e.failedItems.push_back({{ReclaimPlanItem::fileURL("/home/u/locked" + std::to_string(i)),
                                  10,
                                  ReclaimSafety::confirm,
                                  CleanCommand{},
                                  {}},
                                 "Could not delete /home/u/locked" + std::to_string(i) + ": No permission.",
                                 true});
    }
    const auto shown = VelmoraScanCLI::historyLines(e);
    // The order is fixed: failures first, then what tools cleaned, then what was deleted. The
    // limit applies to each group separately, so a long list of failures does not push the deleted
    // items out.
    const std::vector<std::string> expected{
        "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=permanent  reclaimed=6.00 KB  items=8  "
        "failures=4",
        "    failed: /home/u/locked0: Could not delete /home/u/locked0: No permission.",
        "    failed: /home/u/locked1: Could not delete /home/u/locked1: No permission.",
        "    failed: /home/u/locked2: Could not delete /home/u/locked2: No permission.",
        "    (+1 more failed)",
        "    images cleaned by docker (0 B)",
        "    containers cleaned by docker (0 B)",
        "    volumes cleaned by docker (0 B)",
        "    (+1 more cleaned by their tools)",
        "    /home/u/x\\x1B[2J deleted (1.50 KB)",
        "    /home/u/item1 deleted (1.50 KB)",
        "    /home/u/item2 deleted (1.50 KB)",
        "    (+1 more deleted)"};
    EXPECT_EQ(shown, expected);
    // With the second argument set, the limit is lifted for the three groups at once: 1 head, 4
    // failures, 4 prunes and 4 deletions make 13 lines. The fourth item of a group, hidden above,
    // must now be named.
    const auto every = VelmoraScanCLI::historyLines(e, true);
    EXPECT_EQ(every.size(), 13u);
    EXPECT_NE(std::find(every.begin(), every.end(), "    /home/u/item3 deleted (1.50 KB)"), every.end());
    EXPECT_NE(std::find(every.begin(), every.end(),
                        "    failed: /home/u/locked3: Could not delete /home/u/locked3: No permission."),
              every.end());
    for (const auto& line : every) EXPECT_EQ(line.find(" more "), std::string::npos) << line;
}

// Asked for every item, history names each Trash location and each item a
// tool cleaned, with no "more" line.
TEST(ReclaimMessages, HistoryNamesEveryItemWhenAskedTo) {
    // The head names both ways the run worked, "trash + docker", and counts the prunes in items=9
    // although they freed nothing. The total stays at 5 × 1500 bytes, 7.50 KB.
    UndoLogEntry e = entry(ReclaimMode::trash, 5);
    addDockerPrunes(e, 0);
    std::vector<std::string> expected{
        "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=trash + docker  reclaimed=7.50 KB  items=9  "
        "failures=1",
        "    failed: /home/u/item0: Not removed: In use",
        "    images cleaned by docker (0 B)",
        "    containers cleaned by docker (0 B)",
        "    volumes cleaned by docker (0 B)",
        "    build-cache cleaned by docker (0 B)"};
    for (int i = 0; i < 5; ++i) {
        expected.push_back(fmt::format("    item{} \u2192 /home/u/.local/share/Trash/files/item{}", i, i));
    }
    EXPECT_EQ(VelmoraScanCLI::historyLines(e, true), expected);
    // The same record with the usual limit: head, failure, three prunes and their rest, three
    // locations and their rest make 10 lines, against 11 when everything is named.
    EXPECT_EQ(VelmoraScanCLI::historyLines(e).size(), 10u);
}

// A folder whose deletion stopped part-way is named with how much of it went.
TEST(ReclaimMessages, HistoryNamesAFolderDeletedPartWay) {
    // The base entry brings one succeeded item, which is removed so that the partly deleted folder
    // is all there is. That leads to items=0 beside a reclaimed amount that is not zero.
    UndoLogEntry e = entry(ReclaimMode::permanent, 1);
    e.succeededItems.clear();
    const std::string big = ReclaimPlanItem::fileURL("/home/u/big");
    const std::string stopped =
        "Stopped while deleting /home/u/big: 739 entries were deleted (3.03 MB), the rest is still there.";
    e.failedItems = {{{big, 9'000'000, ReclaimSafety::confirm, CleanCommand{}, {}}, stopped, true}};
    // A failed item can have freed space as well. The recorded 3,026,944 bytes, printed as 3.03
    // MB, count towards the total; the planned 9,000,000 do not.
    e.freedBytes[big] = 3'026'944;
    e.interrupted = true;
    // The description already says what happened to the folder, so it stands alone, without the
    // "failed:" and the path that other failures get in front.
    EXPECT_EQ(VelmoraScanCLI::historyLines(e),
              (std::vector<std::string>{"2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=permanent  "
                                        "reclaimed=3.03 MB  items=0  failures=1  interrupted",
                                        "    " + stopped}));
}

// Items a tool cleaned are named with the tool and what it freed, never as
// trashed; the reclaimed figure is what the items freed; an item the run was
// carrying out when its record was last written is named as may have moved.
TEST(ReclaimMessages, HistoryNamesToolCleanedItemsAndItemsThatMayHaveMoved) {
    // One Trash move of 1500 bytes and an image prune of 2,000,000 add up to 2,001,500, shown as
    // 2.00 MB. The prunes' planned gigabytes must not show up in that figure.
    UndoLogEntry e = entry(ReclaimMode::trash, 1);
    addDockerPrunes(e, 2'000'000);
    // History tells an item that was under way from an ordinary failure by this description. Using
    // the function, and not a copy of its text, keeps the test in step with what a run records.
    e.failedItems = {
        {{ReclaimPlanItem::fileURL("/home/u/next"), 10, ReclaimSafety::confirm, CleanCommand{}, {}},
         UndoLogEntry::interruptedItemDescription(),
         true}};
    e.interrupted = true;
    EXPECT_EQ(
        VelmoraScanCLI::historyLines(e),
        (std::vector<std::string>{
            "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=trash + docker  reclaimed=2.00 MB  items=5  "
            "failures=1  "
            "interrupted",
            "    may have moved: /home/u/next", "    images cleaned by docker (2.00 MB)",
            "    containers cleaned by docker (0 B)", "    volumes cleaned by docker (0 B)",
            "    (+1 more cleaned by their tools)",
            "    item0 \u2192 /home/u/.local/share/Trash/files/item0"}));
}

// A run is told by the ledger's rule, as History and the MCP history tell
// it: the mode names the tool that cleaned (several: "tools"), "trash + " the
// tool beside Trash moves; what was put back out of the Trash counts for
// nothing and is named so.
TEST(ReclaimMessages, HistoryTellsRunsByTheLedgersRule) {
    // Pairs a cache folder with the bytes its tool freed. The planned 30 MB differs from the freed
    // amounts used below, so a total built from planned sizes would not match.
    const auto tool = [](const std::string& name, const std::string& executable, int64_t freed) {
        ReclaimPlanItem item{ReclaimPlanItem::fileURL("/home/u/." + name),
                             30'000'000,
                             ReclaimSafety::auto_,
                             CleanCommand::shellCommand(executable, {"cache", "clean"}),
                             {}};
        return std::make_pair(item, freed);
    };
    // A run of `trashed` Trash moves (none: only tools) and the tools' cleans.
    const auto withTools = [](int trashed, const std::vector<std::pair<ReclaimPlanItem, int64_t>>& tools) {
        // entry() needs at least one item, so a run of tools only is built with one Trash move,
        // which is then taken out again together with its location.
        UndoLogEntry e = entry(ReclaimMode::trash, std::max(trashed, 1));
        if (trashed == 0) {
            e.succeededItems.clear();
            e.trashURLs.clear();
        }
        for (const auto& [item, freed] : tools) {
            e.succeededItems.push_back(item);
            e.freedBytes[item.path] = freed;
        }
        e.failedItems.clear();
        return e;
    };
    const auto npm = tool("npm", "/usr/bin/npm", 25'170'000);
    const auto yarn = tool("yarn", "/usr/bin/yarn", 1'000'000);
    // Says that item1 of the two Trash moves was put back. Only the plan id and the restored paths
    // are filled in, which is all that historyLines needs for this row.
    ReclaimLedgerEntry putBack;
    putBack.planId = "9F8E7D6C-0000-4000-8000-000000000001";
    putBack.restoredPaths = {"/home/u/item1"};
    struct Row {
        const char* name;
        UndoLogEntry run;
        // Not owned; it points at `putBack`, which outlives the table. Null means the run has no
        // ledger entry, and then each move is shown with its place in the Trash.
        const ReclaimLedgerEntry* ledger;
        std::vector<std::string> lines;
    };
    const std::string head = "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=";
    // One tool gives the mode its own name, two give "tools": 25.17 MB and 1.00 MB make 26.17 MB.
    // In the last two rows item1's 1500 bytes disappear in the rounding, as 25,171,500 and
    // 25,173,000 both print as 25.17 MB, so what tells these rows apart is the line of item1.
    const std::vector<Row> rows{
        {"npm's own clean",
         withTools(0, {npm}),
         nullptr,
         {head + "npm  reclaimed=25.17 MB  items=1  failures=0", "    .npm cleaned by npm (25.17 MB)"}},
        {"two tools",
         withTools(0, {npm, yarn}),
         nullptr,
         {head + "tools  reclaimed=26.17 MB  items=2  failures=0", "    .npm cleaned by npm (25.17 MB)",
          "    .yarn cleaned by yarn (1.00 MB)"}},
        {"Trash moves beside npm, one put back",
         withTools(2, {npm}),
         &putBack,
         {head + "trash + npm  reclaimed=25.17 MB  items=3  failures=0", "    .npm cleaned by npm (25.17 MB)",
          "    item0 \u2192 /home/u/.local/share/Trash/files/item0", "    item1 put back from the Trash"}},
        {"the same without its ledger entry",
         withTools(2, {npm}),
         nullptr,
         {head + "trash + npm  reclaimed=25.17 MB  items=3  failures=0", "    .npm cleaned by npm (25.17 MB)",
          "    item0 \u2192 /home/u/.local/share/Trash/files/item0",
          "    item1 \u2192 /home/u/.local/share/Trash/files/item1"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(VelmoraScanCLI::historyLines(row.run, false, row.ledger), row.lines) << row.name;
}

// The program reads each run's ledger entry from the index: a run put back
// out of the Trash reclaimed nothing, as History and the MCP history say.
TEST(ReclaimMessages, HistoryReadsTheLedgerOfEachRun) {
    // The whole path through the program: records written by the stores, read back by the history
    // command. The inner block closes the index before the program opens it.
    TempDir data;
    const auto db = data / "index.sqlite";
    {
        IndexStore store(db);
        auto e = entry(ReclaimMode::trash, 2);
        e.failedItems.clear();
        SQLiteUndoLogStore(store).record(e);
        ReclaimLedgerEntry ledger;
        // The same id as in the undo log entry, but in capitals. The run still finds its ledger
        // entry, so the lookup must not depend on the case of the letters.
        ledger.planId = "9F8E7D6C-0000-4000-8000-000000000001";
        ledger.recordedAt = dateFromUnix(1'797'530'000, 0);
        ledger.plannedBytes = ledger.trashedBytes = 3000;
        ledger.items = {{"/home/u/item0", 1500, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt},
                        {"/home/u/item1", 1500, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt}};
        // The order matters: the ledger entry has to exist before its items can be marked as
        // restored. Here both items are marked, which takes the total from 3000 bytes to 0.
        ReclaimLedgerStore::recordLedger(store, ledger);
        ReclaimLedgerStore::markLedgerRestored(store, {ledger.planId}, {"/home/u/item0", "/home/u/item1"},
                                               dateFromUnix(1'797'540'000, 0));
    }
    const auto run = runProgram(VELMORA_SCAN_BINARY, {"history", "--db", db.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // items=2 still counts what the run did, while reclaimed=0 B says what is left of it after the
    // items were put back.
    EXPECT_EQ(
        lines(run.out),
        (std::vector<std::string>{
            "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=trash  reclaimed=0 B  items=2  failures=0",
            "    item0 put back from the Trash", "    item1 put back from the Trash"}));
}

// An item in flight has only the place it was going to in the Trash: it is
// named as one that may have moved, never with an arrow as one that did.
// In a permanent run it may have been deleted.
TEST(ReclaimMessages, HistoryNamesItemsInFlightByWhatMayHaveHappened) {
    const std::string next = ReclaimPlanItem::fileURL("/home/u/next");
    // An item whose result is not known is kept among the failures. The two halves of the test
    // share it and differ in the run's mode and in the description.
    const ReclaimItemFailure inFlight{{next, 10, ReclaimSafety::confirm, CleanCommand::removeDirectory(), {}},
                                      UndoLogEntry::interruptedItemDescription(),
                                      true};
    UndoLogEntry moving = entry(ReclaimMode::trash, 1);
    moving.failedItems = {inFlight};
    // The planned place in the Trash is recorded although the move may never have happened.
    // History must not take an entry in this map as proof of a move.
    moving.trashURLs[next] = ReclaimPlanItem::fileURL("/home/u/.local/share/Trash/files/next");
    moving.interrupted = true;
    // The total shows that the item under way is not counted: 1500 bytes print as 1.50 KB, while
    // its 10 bytes more would give 1.51 KB.
    EXPECT_EQ(
        VelmoraScanCLI::historyLines(moving, true),
        (std::vector<std::string>{
            "2026-12-17T18:05:42Z  plan=9F8E7D6C  scan=S1  mode=trash  reclaimed=1.50 KB  "
            "items=1  failures=1  interrupted",
            "    may have moved: /home/u/next", "    item0 \u2192 /home/u/.local/share/Trash/files/item0"}));

    UndoLogEntry deleting = entry(ReclaimMode::permanent, 1);
    deleting.failedItems = {inFlight};
    // A permanent run has its own text for this case, and history turns it into "may have been
    // deleted", since nothing would be found in the Trash.
    deleting.failedItems[0].errorDescription =
        UndoLogEntry::interruptedItemDescription(ReclaimMode::permanent);
    deleting.interrupted = true;
    const auto deleted = VelmoraScanCLI::historyLines(deleting, true);
    // Stops the test here if lines are missing, because the next check reads the second one
    // directly.
    ASSERT_GE(deleted.size(), 2u);
    EXPECT_EQ(deleted[1], "    may have been deleted: /home/u/next");

}

TEST(ReclaimMessages, HistoryListsTheNewestFirstUpToItsLimit) {
    TempDir data;
    const auto db = data / "index.sqlite";
    {
        IndexStore store(db);
        SQLiteUndoLogStore log(store);
        // Twelve runs, one minute apart, with their number in hexadecimal at the front of the plan
        // id. The newest is number 11, so it reads plan=0000000B and its time is 18:05 plus 11
        // minutes, 18:16.
        for (int i = 0; i < 12; ++i) {
            auto e = entry(ReclaimMode::permanent, 1);
            e.planId = fmt::format("{:08X}-0000-4000-8000-000000000001", i);
            e.createdAt += std::chrono::minutes(i);
            log.record(e);
        }
    }
    // Runs the real program, so the limit is tested as an argument and on a stored index, not just
    // as a parsed number.
    auto history = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"history", "--db", db.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = runProgram(VELMORA_SCAN_BINARY, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return lines(run.out);
    };
    // One line a run; the lines below it name its items.
    const auto runs = [&](const std::vector<std::string>& extra) {
        auto shown = history(extra);
        // Lines that belong to an item are indented by four spaces and a run's head is not, so
        // what remains is one line per run.
        std::erase_if(shown, [](const std::string& line) { return line.starts_with("    "); });
        return shown;
    };
    const auto ten = runs({"--limit", "10"});
    // The first line is read next, so a wrong count must end the test before that.
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_NE(ten[0].find("plan=0000000B"), std::string::npos) << ten[0];
    // Without the option the limit is also 10, although 12 runs are stored.
    EXPECT_EQ(runs({}).size(), 10u);
    EXPECT_EQ(runs({"--limit", "12"}).size(), 12u);
    EXPECT_EQ(runs({"--limit", "2"}).size(), 2u);
    EXPECT_EQ(history({"--limit", "1"}),
              (std::vector<std::string>{
                  "2026-12-17T18:16:42Z  plan=0000000B  scan=S1  mode=permanent  reclaimed=1.50 KB  items=1  "
                  "failures=1",
                  "    failed: /home/u/item0: Not removed: In use", "    /home/u/item0 deleted (1.50 KB)"}));

    // Every Trash location of a run, when asked for.
    {
        IndexStore store(db);
        auto e = entry(ReclaimMode::trash, 5);
        // One hour later than the base time, so this run is newer than the twelve before it and is
        // the one that "--limit 1" shows.
        e.createdAt += std::chrono::hours(1);
        SQLiteUndoLogStore(store).record(e);
    }
    // The limit counts runs and not lines: one run still prints its head, its failure, three
    // locations and the rest. "--all" replaces the last of these by the two hidden locations,
    // which makes seven lines.
    EXPECT_EQ(history({"--limit", "1"}).size(), 6u);
    const auto every = history({"--limit", "1", "--all"});
    ASSERT_EQ(every.size(), 7u);
    EXPECT_EQ(every.back(), "    item4 \u2192 /home/u/.local/share/Trash/files/item4");
}

// Standard input that, when the question first reads it, runs a hook (the
// user protecting an item in the app) and then answers.
class AnsweringInput : public std::streambuf {
public:
    // `answer` must not be empty: the first read returns its first character. Both arguments are
    // moved in, so the buffer owns what it later hands out.
    AnsweringInput(std::function<void()> hook, std::string answer)
        : hook_(std::move(hook)), answer_(std::move(answer)) {}

protected:
    // The stream calls this when it has no characters left to read. The first call runs the hook
    // and then offers the whole answer; after that has been used up, the next call reports the end
    // of input. The hook thus runs once, at the moment the command waits for its answer, after the
    // plan was built and shown.
    int_type underflow() override {
        if (fired_) return traits_type::eof();
        fired_ = true;
        hook_();
        // The read area points straight into answer_, which must therefore stay unchanged while
        // the stream uses this buffer.
        setg(answer_.data(), answer_.data(), answer_.data() + answer_.size());
        // Goes through the traits so that a character with a negative value is not mistaken for
        // the end-of-file mark.
        return traits_type::to_int_type(answer_.front());
    }

private:
    std::function<void()> hook_;
    std::string answer_;
    // Set before the hook is called, and never reset: one object answers one question.
    bool fired_ = false;
};

// The tests unpack this with structured bindings, so the order of the fields is part of how it is
// used.
struct Answered {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in this process, answering "y" to its question once
// `hook` has run.
Answered runAnswered(const std::vector<std::string>& args, std::function<void()> hook) {
    // Declared before the streams are swapped and still alive when they are put back, so the
    // standard streams never point at a buffer that is gone.
    AnsweringInput input(std::move(hook), "y\n");
    std::ostringstream out;
    std::ostringstream err;
    auto* oldIn = std::cin.rdbuf(&input);
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    // Runs in the test process because the hook has to act on the test's own variables while the
    // command is waiting. The command therefore sees the environment of this process, which the
    // fixture sets beforehand.
    const int status = VelmoraScanCLI::run(args);
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    std::cin.clear();
    return {status, out.str(), err.str()};
}

// A scanned home of two folders, `kept` and `old`, and its index.
class ProtectedWhileAsked : public ::testing::Test {
protected:
    // Makes the index with a real scan instead of writing rows by hand. If the scan fails, the
    // fatal check here keeps the test body from running on an index without the two folders.
    void SetUp() override {
        writeFile(kept + "/a.txt", std::string(2000, 'k'));
        writeFile(old + "/b.txt", std::string(3000, 'o'));
        // The fixed id S1 is the one that reclaimBoth and the later commands ask for.
        const auto scan = runProgram(VELMORA_SCAN_BINARY, {"scan", home, "--db", db, "--scan-id", "S1"});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }
    // Changes the protection list that belongs to this index, as the app would. Called from a
    // hook, it makes the plan on the screen out of date before the answer is given.
    void protectKept() const {
        ProtectionStore::forDatabase(db).edit([&](ProtectionList& list) {
            list.add(kept, ProtectionKind::protected_, std::chrono::system_clock::now(), home);
        });
    }
    // Reclaims both folders, running `hook` while the question waits.
    Answered reclaimBoth(std::function<void()> hook) const {
        return runAnswered({"reclaim", "--scan-id", "S1", "--db", db, "--include", "path:" + kept,
                            "--include", "path:" + old},
                           std::move(hook));
    }

    // The members below depend on the order of declaration. The folders are made first, the paths
    // and variables are derived from them, and destruction runs the other way round, so the
    // environment is given up before the folders are removed.
    TempDir homeDir;
    TempDir dataDir;
    // Resolved so that the paths the program prints can be compared with `kept` and `old` as plain
    // text, even when the temporary folder lies behind a symbolic link.
    const std::string home = fs::canonical(homeDir.path()).string();
    const std::string data = fs::canonical(dataDir.path()).string();
    ScopedEnv homeEnv{"HOME", home};
    // Under the freedesktop rules the user's Trash lies below XDG_DATA_HOME, so this points it
    // into the test's own folder and away from the real one of whoever runs the tests.
    ScopedEnv dataEnv{"XDG_DATA_HOME", data};
    const std::string kept = home + "/Projects/kept";
    const std::string old = home + "/Projects/old";
    const std::string db = data + "/index.sqlite";
};

TEST_F(ProtectedWhileAsked, TheItemIsLeftOut) {
    // Proves that the question was really asked. Without it, a command that reclaimed without
    // asking could fail further down for reasons that are hard to read.
    bool asked = false;
    const auto [status, out, err] = reclaimBoth([&] {
        asked = true;
        protectKept();
    });

    EXPECT_TRUE(asked);
    EXPECT_EQ(status, 0) << err;
    const auto shown = lines(out);
    ASSERT_EQ(shown.size(), 10u) << out;
    EXPECT_EQ(shown[1], "Items:   2");
    EXPECT_TRUE(shown[6].starts_with("  [confirm] ") && shown[6].ends_with("  " + kept)) << shown[6];
    EXPECT_TRUE(shown[7].starts_with("  [confirm] ") && shown[7].ends_with("  " + old)) << shown[7];
    // The question ends without a line break, and the typed one is input and so not part of the
    // output. The count of protected items therefore follows on the same line as the question.
    EXPECT_EQ(shown[8],
              "This includes items that need confirmation. Proceed? [y/N]: Protected since the plan was "
              "built: 1 item(s) left out");
    // Two items were planned, one was left out, so the summary speaks of one. The amount itself is
    // left open here.
    EXPECT_TRUE(shown[9].starts_with("Reclaimed: ") && shown[9].ends_with(" across 1 item")) << shown[9];
    EXPECT_TRUE(fs::exists(kept + "/a.txt"));
    EXPECT_FALSE(fs::exists(old));

    // Now protected when the plan is built: shown, and nothing left to run.
    const auto again = runProgram(
        VELMORA_SCAN_BINARY, {"reclaim", "--scan-id", "S1", "--db", db, "--include", "path:" + kept, "--yes"},
        {"HOME=" + home, "XDG_DATA_HOME=" + data});
    // Leaving out the only item asked for is not an error. The wording differs from the run above
    // because the protection was already known when the plan was built, so the item never became
    // part of it.
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out,
              "Protected: 1 item(s) left out (Settings > Protected)\nPlan is empty - nothing to reclaim.\n");
    const auto preview = runProgram(VELMORA_SCAN_BINARY,
                                    {"preview", "--scan-id", "S1", "--db", db, "--include", "path:" + kept},
                                    {"HOME=" + home, "XDG_DATA_HOME=" + data});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_NE(preview.out.find("Items:   0\n"), std::string::npos) << preview.out;
    // The preview counts no items, yet still names what was held back in a section after a blank
    // line, so the user can see why the folder is missing from the plan.
    const auto withheld = preview.out.find("\n\nProtected, left out: 1\n  [protected] ");
    EXPECT_NE(withheld, std::string::npos) << preview.out;
    EXPECT_TRUE(preview.out.ends_with(": " + kept + "\n")) << preview.out;
}

// user-dirs.dirs names a music folder inside `old` while the question waits
// (an unquoted line, as xdg-user-dir reads it): the run reads the rules
// afresh, so `old` now holds a user folder and stays; `kept` still moves.
TEST_F(ProtectedWhileAsked, AUserFolderNamedWhileTheQuestionWaitsCounts) {
    // Set in this process, since the command runs here too, and before it starts. The file itself
    // does not exist until the hook writes it.
    const ScopedEnv config("XDG_CONFIG_HOME", home + "/.config");
    // The named music folder is not created on disk; being named is enough to make `old` the
    // holder of a user folder.
    const auto [status, out, err] = reclaimBoth(
        [&] { writeFile(home + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=$HOME/Projects/old/Music\n"); });

    // One refused item makes the whole command fail, but it does not stop the rest: `kept`, which
    // nobody protected in this test, is gone afterwards.
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("1 of 2 items could not be reclaimed."), std::string::npos) << err;
    EXPECT_NE(out.find(old + ": A folder that holds one of your user folders is never reclaimed by Velmora."),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(old + "/b.txt"));
    EXPECT_FALSE(fs::exists(kept));
}

// The command's own count of items protected while the question waited is
// shown before the run, so a run whose first record write fails still says it.
TEST_F(ProtectedWhileAsked, TheCountIsShownWhenTheRunCannotStart) {
    const auto [status, out, err] = reclaimBoth([&] {
        // One item is now protected while `old` is still to be run, so the command has a count to
        // show and also a run to record.
        protectKept();
        // The run's first record cannot be written.
        sqlite3* writer = nullptr;
        // A second connection to the same index, opened while the command waits. A fatal check is
        // allowed here since the hook returns nothing; it would leave only the hook, and the
        // command would go on.
        ASSERT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
        // The trigger is stored in the database, so it stays in force after this connection
        // closes. Each insert into undo_log is then aborted with the given text, which is the text
        // expected on the error stream below.
        EXPECT_EQ(sqlite3_exec(writer,
                               "CREATE TRIGGER full BEFORE INSERT ON undo_log "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(writer);
    });

    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("database or disk is full"), std::string::npos) << err;
    const auto shown = lines(out);
    ASSERT_FALSE(shown.empty());
    // The count is the last thing printed, with no "Reclaimed" line after it. The check looks at
    // the end of the line only, as the question stands in front of it.
    EXPECT_TRUE(shown.back().ends_with("Protected since the plan was built: 1 item(s) left out")) << out;
    // Neither folder was touched: a run that cannot write its first record must not move anything,
    // or history could not tell where the items went.
    EXPECT_TRUE(fs::exists(kept + "/a.txt"));
    EXPECT_TRUE(fs::exists(old + "/b.txt"));
}

}  // namespace
}  // namespace velmora
