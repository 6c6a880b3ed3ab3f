// What preview and reclaim say about what they were given: a selector that
// names no detector or application is refused with the known names, a path
// chosen twice is planned once, one name of a hard-linked file frees nothing
// while its other names stay, the question lists the items it is about, and
// a scan that did not finish or was never classified says so.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "AppTreeFixture.hpp"
#include "BackgroundProgram.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScratchUser.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::lines;
using test::writeFile;

struct PlanSelectors : test::ScratchUser {
    PlanSelectors() { db = data + "/index.sqlite"; }
    void scan() { ASSERT_EQ(velmora({"scan", home, "--scan-id", "S"}).exitCode, 0); }
    void classify() { ASSERT_EQ(velmora({"classify", "--scan-id", "S"}).exitCode, 0); }
    // The scan's row as a scan leaves it when it is stopped before its end.
    void markUnfinished() {
        IndexStore store(db);
        ScanSummaryStore::writeScanMetadata(store, "S", Date{std::chrono::seconds{1'700'000'000}}, {home});
    }
};

constexpr const char* kDetectors =
    "The detectors are Cargo+Go, ClaudeCode, Codex, Cursor, Docker, DockerModels, GeminiCLI, Gradle+Maven, "
    "Homebrew, HuggingFace, IDECache, LMStudio, Node, Ollama, VSCode.\n";

TEST_F(PlanSelectors, ANameThatNamesNothingIsRefusedWithTheKnownNames) {
    writeFile(home + "/old/a.txt", std::string(3000, 'a'));
    test::makeApp(home + "/Applications/Tool.app", test::xmlPlist({{"CFBundleIdentifier", "com.example.tool"},
                                                                   {"CFBundleName", "Tool"},
                                                                   {"CFBundleExecutable", "Tool"}}));
    writeFile(home + "/Applications/Tool.app/Contents/MacOS/Tool", std::string(4000, 't'));
    scan();
    const std::string notClassified =
        "Scan S has not been classified yet, so it shows no categories, apps or developer caches: run "
        "velmora-scan classify --scan-id S, then rollup and dev-caches with the same id (a scan in the "
        "Velmora "
        "app does all of this).\n";
    struct Case {
        std::string selector;
        std::string err;  // after "velmora-scan: <command>: "
    };
    const std::vector<Case> beforeClassify{
        {"dev-cache:Nope", "No detector is named \"Nope\". " + std::string(kDetectors)},
        {"dev-cache:node", "No detector is named \"node\". " + std::string(kDetectors)},
        {"dev-cache:", "No detector is named \"\". " + std::string(kDetectors)},
        // Linux has no Xcode, so no detector by that name runs here.
        {"dev-cache:Xcode", "No detector is named \"Xcode\". " + std::string(kDetectors)},
        {"app:com.example.tool", "Scan S holds no application \"com.example.tool\". " + notClassified},
        {"app:", "Scan S holds no application \"\". " + notClassified},
    };
    for (const std::string command : {"preview", "reclaim"}) {
        for (const auto& c : beforeClassify) {
            std::vector<std::string> args{command, "--scan-id", "S", "--include", c.selector};
            if (command == "reclaim") args.push_back("--yes");
            const auto run = velmora(args);
            EXPECT_EQ(run.exitCode, 64) << command << " " << c.selector;
            EXPECT_EQ(run.err, "velmora-scan: " + command + ": " + c.err) << c.selector;
            EXPECT_EQ(run.out, "") << c.selector;
        }
    }

    classify();
    ASSERT_EQ(velmora({"rollup", "--scan-id", "S"}).exitCode, 0);
    const std::string apps = "Its applications are com.example.tool.\n";
    const std::vector<Case> afterRollup{
        {"app:", "Scan S holds no application \"\". " + apps},
        {"app:../../etc", "Scan S holds no application \"../../etc\". " + apps},
        {"app:com.example.Tool", "Scan S holds no application \"com.example.Tool\". " + apps},
    };
    for (const auto& c : afterRollup) {
        const auto run = velmora(
            {"preview", "--scan-id", "S", "--include", "path:" + home + "/old", "--include", c.selector});
        EXPECT_EQ(run.exitCode, 64) << c.selector;
        EXPECT_EQ(run.err, "velmora-scan: preview: " + c.err) << c.selector;
    }
    // Names that are known plan as before; a detector without rows gives nothing.
    const auto known = velmora(
        {"preview", "--scan-id", "S", "--include", "dev-cache:Node", "--include", "app:com.example.tool"});
    EXPECT_EQ(known.exitCode, 0) << known.err;
    EXPECT_EQ(known.err, "");
    EXPECT_NE(known.out.find("  " + home + "/Applications/Tool.app"), std::string::npos) << known.out;
    EXPECT_TRUE(fs::exists(home + "/old/a.txt"));
}

// The same path twice (or three times, spelled differently) is one item,
// and the plan says so once.
TEST_F(PlanSelectors, APathChosenTwiceIsPlannedOnceAndSaysSoOnce) {
    writeFile(home + "/old/a.txt", std::string(3000, 'a'));
    writeFile(home + "/keep.txt", "k");
    scan();
    const std::vector<std::string> twice{"--include", "path:" + home + "/old",
                                         "--include", "path:" + home + "/old/",
                                         "--include", "path:~/old"};
    auto args = std::vector<std::string>{"preview", "--scan-id", "S"};
    args.insert(args.end(), twice.begin(), twice.end());
    const auto preview = velmora(args);
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    EXPECT_EQ(test::textAfter(preview.out, "Items:   "), "1");
    EXPECT_TRUE(preview.out.ends_with("\n\nChosen more than once, planned once: " + home + "/old\n"))
        << preview.out;
    EXPECT_EQ(preview.out.find("Taken along"), std::string::npos) << preview.out;

    args[0] = "reclaim";
    args.push_back("--yes");
    const auto reclaim = velmora(args);
    ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
    EXPECT_TRUE(reclaim.out.starts_with("Chosen more than once, planned once: " + home + "/old\nPlan id: "))
        << reclaim.out;
    EXPECT_EQ(reclaim.out.find("Taken along"), std::string::npos) << reclaim.out;
    EXPECT_NE(reclaim.out.find(" across 1 item\n"), std::string::npos) << reclaim.out;
    EXPECT_FALSE(fs::exists(home + "/old"));
}

// Trashing one name of a hard-linked file frees nothing while another name
// stays: such an item is planned at 0 B; with every name in the plan the
// bytes count once.
TEST_F(PlanSelectors, ANameOfAHardLinkedFileFreesNothingWhileAnotherStays) {
    writeFile(home + "/a.bin", std::string(40000, 'a'));
    fs::create_hard_link(home + "/a.bin", home + "/b.bin");
    fs::create_hard_link(home + "/a.bin", home + "/c.bin");
    scan();
    const auto preview = [&](const std::vector<std::string>& names) {
        std::vector<std::string> args{"preview", "--scan-id", "S"};
        for (const auto& name : names) args.insert(args.end(), {"--include", "path:" + home + "/" + name});
        const auto run = velmora(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    // The name the scan counted the bytes under says what it leaves out.
    const std::string kept = "  (not counted: 40.96 KB kept by other names outside the plan)";
    for (const std::vector<std::string>& some :
         {std::vector<std::string>{"a.bin"}, {"b.bin"}, {"a.bin", "c.bin"}, {"a.bin", "a.bin"}}) {
        const auto out = preview(some);
        EXPECT_EQ(test::textAfter(out, "Total:   "), "0 B") << out;
        const std::string note = some.front() == "a.bin" ? kept : "";
        EXPECT_NE(out.find("  [confirm] 0 B  " + home + "/" + some.front() + note + "\n"), std::string::npos)
            << out;
    }
    const auto all = preview({"c.bin", "a.bin", "b.bin"});
    EXPECT_EQ(test::textAfter(all, "Total:   "), "40.96 KB") << all;
}

// A folder holding another name of a file outside the scanned folder: the
// file keeps its blocks whatever becomes of the folder, so the plan does not
// count it, and its line says what it left out.
TEST_F(PlanSelectors, AFolderHoldingANameOfAFileKeptElsewhereCountsItNot) {
    writeFile(home + "/precious.bin", std::string(50'000, 'p'));
    writeFile(home + "/proj/cache/own.bin", std::string(8'000, 'o'));
    fs::create_hard_link(home + "/precious.bin", home + "/proj/cache/a.bin");
    ASSERT_EQ(velmora({"scan", home + "/proj", "--scan-id", "S"}).exitCode, 0);
    const auto run = velmora({"preview", "--scan-id", "S", "--include", "path:" + home + "/proj/cache"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::textAfter(run.out, "Total:   "), "8.19 KB") << run.out;
    EXPECT_NE(run.out.find("  [confirm] 8.19 KB  " + home +
                           "/proj/cache  (not counted: 53.25 KB kept by other names outside the plan)\n"),
              std::string::npos)
        << run.out;
}

TEST_F(PlanSelectors, TheQuestionListsTheFirstTwentyItems) {
    std::vector<std::string> args{"reclaim", "--scan-id", "S"};
    for (int i = 0; i < 23; ++i) {
        const std::string file = fmt::format("{}/f{:02}.txt", home, i);
        writeFile(file, "x");
        args.insert(args.end(), {"--include", "path:" + file});
    }
    scan();
    const auto declined = velmora(args, "n\n");
    EXPECT_EQ(declined.exitCode, 1) << declined.err;
    const auto shown = lines(declined.out);
    ASSERT_EQ(shown.size(), 28u) << declined.out;
    EXPECT_EQ(shown[1], "Items:   23");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(shown[6 + i], fmt::format("  [confirm] 4.10 KB  {}/f{:02}.txt", home, i));
    }
    EXPECT_EQ(shown[26], "  and 3 more");
    EXPECT_EQ(shown[27],
              "This includes items that need confirmation. Proceed? [y/N]: Nothing was reclaimed: the answer "
              "was not "
              "yes.");
    EXPECT_TRUE(fs::exists(home + "/f00.txt"));

    // Twenty items are all listed, with no "more" line.
    args.resize(3 + 2 * 20);
    const auto twenty = lines(velmora(args, "n\n").out);
    ASSERT_EQ(twenty.size(), 27u);
    EXPECT_EQ(twenty[25], fmt::format("  [confirm] 4.10 KB  {}/f19.txt", home));
}

// A scan that was stopped before its end holds part of what it covers:
// every command that takes it says so on standard error, and a reclaim from
// it needs --yes whatever the answer to a question would be.
TEST_F(PlanSelectors, AScanThatDidNotFinishSaysSo) {
    writeFile(home + "/old/a.txt", std::string(3000, 'a'));
    scan();
    const std::string note =
        "Scan S did not finish, so it holds only part of what it covers: its sizes and lists may be smaller "
        "than "
        "what is on disk.\n";
    const std::vector<std::vector<std::string>> commands{
        {"classify", "--scan-id", "S"},
        {"rollup", "--scan-id", "S"},
        {"dev-caches", "--scan-id", "S"},
        {"preview", "--scan-id", "S", "--include", "path:" + home + "/old"},
    };
    for (const auto& command : commands) {
        const auto run = velmora(command);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "") << command[0];
    }
    markUnfinished();
    for (const auto& command : commands) {
        const auto run = velmora(command);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, note) << command[0];
    }

    const std::vector<std::string> reclaim{"reclaim", "--scan-id", "S", "--include", "path:" + home + "/old"};
    const auto answered = velmora(reclaim, "y\n");
    EXPECT_EQ(answered.exitCode, 64);
    EXPECT_EQ(answered.err,
              note +
                  "velmora-scan: the scan did not finish: re-run with --yes to reclaim from it all "
                  "the same\n");
    EXPECT_EQ(answered.out.find("[y/N]"), std::string::npos) << answered.out;
    EXPECT_TRUE(fs::exists(home + "/old/a.txt"));

    auto withYes = reclaim;
    withYes.push_back("--yes");
    const auto run = velmora(withYes);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, note);
    EXPECT_FALSE(fs::exists(home + "/old"));
}

// Rollups group the bundle ids that classify writes: before it, every
// application reads as empty, and rollup says which command comes first.
TEST_F(PlanSelectors, ARollupOfAScanNotClassifiedSaysSo) {
    writeFile(home + "/old/a.txt", "a");
    scan();
    const auto before = velmora({"rollup", "--scan-id", "S"});
    EXPECT_EQ(before.exitCode, 0) << before.err;
    EXPECT_TRUE(
        before.err.starts_with("Scan S has not been classified yet, so it shows no categories, apps or "
                               "developer caches: run velmora-scan classify --scan-id S, then rollup"))
        << before.err;
    classify();
    const auto after = velmora({"rollup", "--scan-id", "S"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.err, "");
}

}  // namespace
}  // namespace velmora
