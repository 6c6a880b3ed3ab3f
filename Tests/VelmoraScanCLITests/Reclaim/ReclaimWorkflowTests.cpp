/*
 * Runs the scan, preview, reclaim and history commands against a temporary user and checks exit
 * codes, exact output text and what is left on disk. A test first builds its files, then scans
 * them, and only then previews or reclaims, because a plan is drawn up from the scan held in the
 * index. The scan id ties these commands together, and the index and Trash carry state from one
 * command to the next inside a test. Several tests therefore run the refused or declined commands
 * first and the one that removes files last.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "AppTreeFixture.hpp"
#include "BackgroundProgram.hpp"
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

// A new user: HOME and the data folder (and so the Trash) are temporary, the
// index is the default one below HOME.
struct ReclaimWorkflow : test::ScratchUser {
    // Built from home, which is ready by then because a base class is constructed before the
    // members of the derived one.
    std::string old = home + "/Projects/old";
    std::string scanId;

    // Call this before scanPhases, since files written later are not in the scan. Only the first
    // two files lie below old; the other two are scanned as well, but a plan for "path:" + old
    // must leave them out.
    void makeHome() {
        writeFile(old + "/src/main.c", "int main(void) { return 0; }\n");
        // Large enough to keep the total of old in the KB range, which the preview test expects as
        // its unit.
        writeFile(old + "/build/app.o", std::string(20000, 'o'));
        writeFile(home + "/Documents/notes.txt", "notes");
        writeFile(home + "/.npm/_cacache/index-v5/a", std::string(3000, 'n'));
    }

    // scan, classify, rollup and dev-caches as the user runs them.
    void scanPhases() {
        // An ASSERT in this helper ends the helper only, not the test that called it, so after a
        // failure here the later checks of that test can fail too.
        const auto scan = velmora({"scan", home});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
        scanId = test::textAfter(scan.out, "(id=", ')');
        // The id is cut out of the text between "(id=" and the closing bracket; 36 characters is
        // the length of a UUID with its hyphens.
        ASSERT_EQ(scanId.size(), 36u) << scan.out;
        for (const std::string phase : {"classify", "rollup", "dev-caches"}) {
            const auto run = velmora({phase, "--scan-id", scanId});
            ASSERT_EQ(run.exitCode, 0) << phase << ": " << run.err;
            // Exit code 0 is not enough: a phase that writes even a warning to standard error
            // fails here.
            EXPECT_EQ(run.err, "") << phase;
        }
    }
};

// Follows one folder from preview to the Trash and into the history. The total printed by the
// preview is kept as text and must come back unchanged in the reclaim result and in the history
// line.
TEST_F(ReclaimWorkflow, PreviewReclaimToTheTrashAndHistory) {
    makeHome();
    scanPhases();

    const auto preview = velmora({"preview", "--scan-id", scanId, "--include", "path:" + old});
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    const auto shown = lines(preview.out);
    ASSERT_EQ(shown.size(), 6u) << preview.out;
    // "Plan id: " takes 9 characters and the id 36, so the line is 45 long; the id itself differs
    // from run to run and is not compared.
    EXPECT_TRUE(shown[0].starts_with("Plan id: ") && shown[0].size() == 9 + 36) << shown[0];
    // The folder counts as one item although it holds two files.
    EXPECT_EQ(shown[1], "Items:   1");
    const std::string total = test::textAfter(preview.out, "Total:   ");
    // Only the unit is fixed here, not the number, so the exact size shown for the folder can vary
    // without breaking the test.
    EXPECT_TRUE(total.ends_with(" KB")) << total;
    EXPECT_EQ(shown[3], "Tier:    requiresConfirmation");
    EXPECT_EQ(shown[4], "");
    EXPECT_EQ(shown[5], "  [confirm] " + total + "  " + old);
    EXPECT_TRUE(fs::exists(old));

    const auto reclaim = velmora({"reclaim", "--scan-id", scanId, "--include", "path:" + old, "--yes"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_EQ(reclaim.err, "");
    const auto ran = lines(reclaim.out);
    ASSERT_EQ(ran.size(), 7u) << reclaim.out;
    // The mode follows the four header lines, so it has index 4. With "--yes" neither the item
    // list nor a question is printed, which gives 7 lines in all.
    EXPECT_EQ(ran[4], "Mode:    trash");
    EXPECT_EQ(ran[5], "");
    EXPECT_EQ(ran[6], "Reclaimed: " + total + " across 1 item");
    EXPECT_FALSE(fs::exists(old));
    const std::string inTrash = data + "/Trash/files/old";
    EXPECT_EQ(readFile(inTrash + "/src/main.c"), "int main(void) { return 0; }\n");
    // The Trash keeps two entries for one item: the content below files and a record of the same
    // name below info.
    EXPECT_TRUE(fs::exists(data + "/Trash/info/old.trashinfo"));

    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto listed = lines(history.out);
    ASSERT_EQ(listed.size(), 2u) << history.out;
    const std::string planId = test::textAfter(preview.out, "Plan id: ");
    EXPECT_NE(
        listed[0].find("  scan=" + scanId + "  mode=trash  reclaimed=" + total + "  items=1  failures=0"),
        std::string::npos)
        << listed[0];
    // The find above leaves the start of the line unchecked, so the length pins it down: 20
    // leading characters, then the 15 of "  plan=" with an 8-character id, then the part already
    // matched. Anything added or dropped changes the sum.
    EXPECT_EQ(listed[0].size(), 20 + std::string("  plan=12345678").size() +
                                    std::string("  scan=" + scanId + "  mode=trash  reclaimed=" + total +
                                                "  items=1  failures=0")
                                        .size());
    EXPECT_EQ(listed[1], "    old \u2192 " + inTrash);

    // GTEST_SKIP returns from the test, so this stays behind the checks that need no outside tool.
    // Those have already run when the skip happens.
    if (::access("/usr/bin/trash-list", X_OK) != 0) GTEST_SKIP() << "trash-cli (trash-list) is not installed";
    // Both variables point the tool at the temporary user; otherwise it would list the Trash of
    // whoever runs the tests.
    const auto trashList = runProgram("/usr/bin/trash-list", {}, {"HOME=" + home, "XDG_DATA_HOME=" + data});
    EXPECT_EQ(trashList.exitCode, 0) << trashList.err;
    const auto entries = lines(trashList.out);
    ASSERT_EQ(entries.size(), 1u) << trashList.out;
    // The entry has to end with the original path, not the path inside the Trash. This shows that
    // another program can read the record that reclaim wrote.
    EXPECT_TRUE(entries[0].ends_with(" " + old)) << entries[0];
}

// The question lists what it is about; a no, or no answer at all, reclaims
// nothing, says why and exits 1; a plan that never ran is not on record.
TEST_F(ReclaimWorkflow, ANoAnswerAndNoStandardInputAbortAndMoveNothing) {
    makeHome();
    scanPhases();
    const std::vector<std::string> args{"reclaim", "--scan-id", scanId, "--include", "path:" + old};
    struct Answer {
        // No value stands for input that ends at once, which differs from an empty line: "\n" is
        // an answer, and gets the other reason.
        std::optional<std::string> input;
        std::string reason;
    };
    // "yep" is in the list to show that an answer merely beginning with y does not count as a yes.
    const std::vector<Answer> answers{{"n\n", "the answer was not yes."},
                                      {std::nullopt, "no answer came (the input ended)."},
                                      {"\n", "the answer was not yes."},
                                      {"yep\n", "the answer was not yes."}};
    // The rounds share one home and one scan, so each relies on the one before having moved
    // nothing.
    for (const auto& answer : answers) {
        const auto run = velmora(args, answer.input);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Declining is reported on standard output together with the question; standard error
        // stays empty even though the exit code is 1.
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(
            run.out.ends_with("\n\n  [confirm] " + lines(run.out)[2].substr(9) + "  " + old +
                              "\nThis includes items that need confirmation. Proceed? [y/N]: Nothing was "
                              "reclaimed: " +
                              answer.reason + "\n"))
            << run.out;
        EXPECT_TRUE(fs::exists(old + "/build/app.o"));
    }
    // Nothing ran, so nothing is on record.
    const auto history = velmora({"history"});
    EXPECT_EQ(history.exitCode, 0);
    EXPECT_EQ(history.out, "No reclaim history.\n");
    // The same arguments now succeed, which shows that the refusals came from the answers. Spaces
    // around the word and capital letters are accepted.
    const auto yes = velmora(args, "  YES \n");
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_NE(yes.out.find("Proceed? [y/N]: Reclaimed: "), std::string::npos) << yes.out;
    EXPECT_FALSE(fs::exists(old));
}

// Takes an app through the three flag combinations: "--yes" alone is refused with 64,
// "--yes-destructive" alone still asks, and both together run without a question. The order
// matters, as only the last one removes the app.
TEST_F(ReclaimWorkflow, ADestructivePlanNeedsYesDestructive) {
    makeHome();
    const std::string app = home + "/Applications/Tool.app";
    // The app has to be complete before scanPhases, and its CFBundleIdentifier is the value that
    // the "app:" include below selects by.
    test::makeApp(app, test::xmlPlist({{"CFBundleIdentifier", "com.example.tool"},
                                       {"CFBundleName", "Tool"},
                                       {"CFBundleExecutable", "Tool"}}));
    writeFile(app + "/Contents/MacOS/Tool", std::string(4000, 't'));
    scanPhases();
    const std::vector<std::string> args{"reclaim", "--scan-id", scanId, "--include", "app:com.example.tool"};

    // The lambda extends a copy, so args stays without flags for the runs that follow.
    auto refused = velmora([&] {
        auto a = args;
        a.push_back("--yes");
        return a;
    }());
    EXPECT_EQ(refused.exitCode, 64);
    EXPECT_EQ(refused.err,
              "velmora-scan: destructive plan: re-run with --yes-destructive to proceed (and --yes to bypass "
              "standard confirm)\n");
    // The plan and its warnings are still printed on a refusal, so the user sees what the missing
    // flag would allow.
    EXPECT_NE(
        refused.out.find("Tier:    requiresConsequenceWarning\nMode:    trash\n\nDESTRUCTIVE WARNINGS:\n"),
        std::string::npos)
        << refused.out;
    EXPECT_TRUE(refused.out.ends_with("\n\n")) << refused.out;
    EXPECT_EQ(refused.out.find("[y/N]"), std::string::npos);
    // The heading with its line break is 22 characters, so the loop starts at the first warning.
    // Each line from there on must be a list entry or blank.
    for (const auto& line : lines(refused.out.substr(refused.out.find("DESTRUCTIVE WARNINGS:\n") + 22))) {
        if (!line.empty()) {
            EXPECT_TRUE(line.starts_with("  - ")) << line;
        }
    }
    EXPECT_TRUE(fs::exists(app + "/Contents/MacOS/Tool"));

    auto declined = velmora(
        [&] {
            auto a = args;
            a.push_back("--yes-destructive");
            return a;
        }(),
        "n\n");
    EXPECT_EQ(declined.exitCode, 1) << declined.err;
    EXPECT_TRUE(
        declined.out.ends_with("DESTRUCTIVE plan - final confirmation. Proceed? [y/N]: Nothing was "
                               "reclaimed: the answer was not yes.\n"))
        << declined.out;
    EXPECT_TRUE(fs::exists(app));

    auto both = velmora([&] {
        auto a = args;
        a.insert(a.end(), {"--yes-destructive", "--yes"});
        return a;
    }());
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out.find("[y/N]"), std::string::npos) << both.out;
    EXPECT_NE(both.out.find("Reclaimed: "), std::string::npos) << both.out;
    EXPECT_FALSE(fs::exists(app));
}

// Puts a link to a folder outside the plan into the tree to be deleted: the link must go with the
// tree while its target keeps its content.
TEST_F(ReclaimWorkflow, APermanentRunDeletesWithoutFollowingALinkOutside) {
    makeHome();
    const std::string outside = data + "/outside";
    writeFile(outside + "/keep.txt", "keep me");
    fs::create_directory_symlink(outside, old + "/build/linked");
    scanPhases();

    const auto reclaim = velmora({"reclaim", "--scan-id", scanId, "--include", "path:" + old, "--permanent",
                                  "--yes", "--yes-destructive"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    const auto ran = lines(reclaim.out);
    ASSERT_EQ(ran.size(), 7u) << reclaim.out;
    EXPECT_EQ(ran[4], "Mode:    PERMANENT (no Trash)");
    EXPECT_TRUE(ran[6].starts_with("Reclaimed: ") && ran[6].ends_with(" across 1 item")) << ran[6];
    // symlink_status looks at the path itself, whereas a plain exists follows links and would
    // report a leftover dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(old)));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "keep me");
    EXPECT_FALSE(fs::exists(data + "/Trash/files/old"));

    const auto history = velmora({"history"});
    const auto listed = lines(history.out);
    ASSERT_EQ(listed.size(), 2u) << history.out;
    EXPECT_NE(listed[0].find("  mode=permanent  "), std::string::npos) << listed[0];
    EXPECT_NE(listed[0].find("  items=1  failures=0"), std::string::npos) << listed[0];
    // What went, by its path, with what it freed.
    const std::string freed = ran[6].substr(11, ran[6].find(" across ") - 11);
    // "Reclaimed: " is 11 characters, so from "Reclaimed: 24 KB across 1 item" the cut starts at
    // 11 and takes 16 - 11 = 5 characters, "24 KB". A permanent run records this size where a
    // Trash run records the new location.
    EXPECT_EQ(listed[1], "    " + old + " deleted (" + freed + ")");
}

// A permanent deletion is never run on "--yes" alone: without a question it
// needs "--yes-destructive" too, and its question says the items are
// deleted, not moved to the Trash.
TEST_F(ReclaimWorkflow, APermanentDeletionIsAskedAsOneOrConfirmedAsDestructive) {
    makeHome();
    scanPhases();
    const std::vector<std::string> plan{"reclaim",   "--scan-id",   scanId,
                                        "--include", "path:" + old, "--permanent"};
    // Takes the flags by value and puts the plan in front of them, so plan itself stays unchanged
    // and can also be run without flags.
    const auto with = [&](std::vector<std::string> flags) {
        flags.insert(flags.begin(), plan.begin(), plan.end());
        return flags;
    };

    const auto yesAlone = velmora(with({"--yes"}));
    EXPECT_EQ(yesAlone.exitCode, 64) << yesAlone.out;
    EXPECT_EQ(
        yesAlone.err,
        "velmora-scan: permanent deletion: re-run with --yes-destructive to delete without a question (or "
        "without --yes to be asked)\n");
    EXPECT_TRUE(fs::exists(old + "/build/app.o"));

    const auto declined = velmora(plan, "n\n");
    EXPECT_EQ(declined.exitCode, 1) << declined.err;
    // The item keeps its [confirm] mark in permanent mode; the deletion is announced by the mode
    // line and the question instead.
    EXPECT_NE(declined.out.find("\nMode:    PERMANENT (no Trash)\n\n  [confirm] "), std::string::npos)
        << declined.out;
    EXPECT_NE(
        declined.out.find("\n1 item is deleted permanently, not moved to the Trash. This includes items "
                          "that need confirmation. Proceed? [y/N]: "),
        std::string::npos)
        << declined.out;
    EXPECT_TRUE(fs::exists(old + "/build/app.o"));

    // The Trash mode's question says nothing of a deletion.
    const auto toTrash = velmora({"reclaim", "--scan-id", scanId, "--include", "path:" + old}, "n\n");
    EXPECT_NE(toTrash.out.find("\nThis includes items that need confirmation. Proceed? [y/N]: "),
              std::string::npos)
        << toTrash.out;
    EXPECT_EQ(toTrash.out.find("permanently"), std::string::npos) << toTrash.out;

    const auto answered = velmora(plan, "y\n");
    EXPECT_EQ(answered.exitCode, 0) << answered.err;
    EXPECT_FALSE(fs::exists(fs::symlink_status(old)));
    EXPECT_FALSE(fs::exists(data + "/Trash/files/old"));
}

// A reclaim that took every record out of its scan leaves the scan in the
// index: its commands find it and say what is true of it.
TEST_F(ReclaimWorkflow, AScanThatAReclaimEmptiedIsStillFound) {
    // The scan covers exactly the folder that is then reclaimed, so no record remains in it
    // afterwards.
    const std::string root = home + "/Projects/cache";
    writeFile(root + "/a.bin", std::string(5000, 'a'));
    writeFile(root + "/sub/b.bin", std::string(7000, 'b'));
    const auto scan = velmora({"scan", root, "--scan-id", "E"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const auto reclaim = velmora({"reclaim", "--scan-id", "E", "--include", "path:" + root, "--yes"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.out << reclaim.err;
    ASSERT_FALSE(fs::exists(root));

    // These phases run here for the first time, on a scan that is already empty, and must treat
    // that as success.
    for (const std::string phase : {"classify", "rollup", "dev-caches"}) {
        const auto run = velmora({phase, "--scan-id", "E"});
        EXPECT_EQ(run.exitCode, 0) << phase << ": " << run.err;
        EXPECT_EQ(run.err.find("holds no scan"), std::string::npos) << phase << ": " << run.err;
    }
    const auto preview = velmora({"preview", "--scan-id", "E", "--include", "all-dev-caches"});
    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_NE(preview.out.find("Items:   0\n"), std::string::npos) << preview.out;
    const auto again = velmora({"reclaim", "--scan-id", "E", "--include", "all-dev-caches", "--yes"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // An empty plan ends with exit code 0 and this single line, without plan header or result
    // line.
    EXPECT_EQ(again.out, "Plan is empty - nothing to reclaim.\n");
    // A path it no longer holds is named as such, not the scan as missing.
    const auto gone = velmora({"preview", "--scan-id", "E", "--include", "path:" + root});
    // Unlike the empty dev-cache selection, a path that was asked for by name and is not in the
    // scan is an error.
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err.find("holds no scan"), std::string::npos) << gone.err;
    EXPECT_NE(gone.err.find(root), std::string::npos) << gone.err;
    // An id the index never held still reads as missing.
    const auto unknown = velmora({"rollup", "--scan-id", "F"});
    EXPECT_EQ(unknown.err, "error: The index holds no scan with the id F.\n");
}

// Named as already gone, never silently skipped.
TEST_F(ReclaimWorkflow, AnItemThatVanishedIsNeitherCountedNorAFailure) {
    makeHome();
    scanPhases();
    // Removed only after the scan, so the index still lists the folder and the plan still contains
    // it; reclaim finds out when it gets to the item.
    fs::remove_all(old);
    const auto reclaim = velmora({"reclaim", "--scan-id", scanId, "--include", "path:" + old, "--yes"});
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    // The missing item adds nothing to the size or the item count, gets its own list with its
    // path, and leaves the exit code at 0.
    EXPECT_TRUE(reclaim.out.ends_with(
        "\nReclaimed: 0 B across 0 items\nAlready gone, nothing to do: 1\n  - " + old + "\n"))
        << reclaim.out;
}

}  // namespace
}  // namespace velmora
