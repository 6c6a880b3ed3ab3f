// File names that would draw something other than themselves on a terminal:
// a line break that draws a forged plan line right above the question, a
// colour escape, a right-to-left override that turns the extension, bytes
// that are not UTF-8. The preview, the question's list, the run's report,
// history and the developer-cache list show each as its visible form, one
// line per item, and nothing of the terminal's own control reaches it; and
// every refusal that quotes what it was given quotes it so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlantedNames.hpp"
#include "ScratchUser.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::applicationNames;
using test::lines;
using test::plantedNames;
using test::writeFile;

struct PlantedNames : test::ScratchUser {
    std::string folder = home + "/Downloads/archive";

    PlantedNames() { db = data + "/index.sqlite"; }

    std::vector<std::string> includes() const {
        std::vector<std::string> args;
        for (const auto& planted : plantedNames())
            args.insert(args.end(), {"--include", "path:" + folder + "/" + planted.name});
        return args;
    }
    void plantAndScan() {
        for (const auto& planted : plantedNames()) writeFile(folder + "/" + planted.name, "x");
        const auto scan = velmora({"scan", home, "--scan-id", "S"});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }
    // The line of each planted file, in the table's order, as the plan lists it.
    std::vector<std::string> itemLines() const {
        std::vector<std::string> expected;
        for (const auto& planted : plantedNames())
            expected.push_back("  [confirm] 4.10 KB  " + folder + "/" + planted.shown);
        return expected;
    }
};

// What no text for a terminal may hold: a control byte other than the line
// feed that ends each line (ESC included), a line of the forged item, an
// override.
void expectNothingRaw(const std::string& out) {
    for (const unsigned char c : out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << out;
    EXPECT_EQ(out.find("\u202E"), std::string::npos) << out;
    EXPECT_EQ(out.find("\xff"), std::string::npos) << out;
    for (const auto& line : lines(out)) EXPECT_FALSE(line.starts_with("  [confirm] 0 B")) << out;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(PlantedNames, ThePreviewAndTheQuestionListEachNameAsItsVisibleForm) {
    plantAndScan();
    std::vector<std::string> args{"preview", "--scan-id", "S"};
    const auto more = includes();
    args.insert(args.end(), more.begin(), more.end());
    const auto preview = velmora(args);
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    expectNothingRaw(preview.out);
    const auto shown = lines(preview.out);
    ASSERT_EQ(shown.size(), 5 + plantedNames().size()) << preview.out;
    EXPECT_EQ(sorted({shown.begin() + 5, shown.end()}), sorted(itemLines())) << preview.out;

    args[0] = "reclaim";
    const auto declined = velmora(args, "n\n");
    EXPECT_EQ(declined.exitCode, 1) << declined.err;
    expectNothingRaw(declined.out);
    const auto asked = lines(declined.out);
    // Header, mode line and a blank line, then the items right above the question.
    ASSERT_EQ(asked.size(), 7 + plantedNames().size()) << declined.out;
    EXPECT_EQ(sorted({asked.begin() + 6, asked.end() - 1}), sorted(itemLines())) << declined.out;
    EXPECT_TRUE(asked.back().starts_with("This includes items that need confirmation. Proceed? [y/N]: "))
        << declined.out;
    for (const auto& planted : plantedNames()) EXPECT_TRUE(fs::exists(folder + "/" + planted.name));
}

// One run per name, so that history's line of each run's Trash move names it.
TEST_F(PlantedNames, TheRunsReportAndHistoryShowTheVisibleForms) {
    plantAndScan();
    for (const auto& planted : plantedNames()) {
        const auto reclaim = velmora(
            {"reclaim", "--scan-id", "S", "--yes", "--include", "path:" + folder + "/" + planted.name});
        ASSERT_EQ(reclaim.exitCode, 0) << reclaim.err;
        expectNothingRaw(reclaim.out);
        EXPECT_NE(reclaim.out.find(" across 1 item\n"), std::string::npos) << reclaim.out;
        EXPECT_FALSE(fs::exists(folder + "/" + planted.name)) << planted.shown;
    }

    const auto history = velmora({"history"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    expectNothingRaw(history.out);
    // Newest first: each run's line, then its one Trash move, the name it had and where it went.
    const auto shown = lines(history.out);
    ASSERT_EQ(shown.size(), 2 * plantedNames().size()) << history.out;
    for (std::size_t i = 0; i < plantedNames().size(); ++i) {
        const std::string& name = plantedNames()[plantedNames().size() - 1 - i].shown;
        EXPECT_EQ(shown[2 * i + 1], "    " + name + " \u2192 " + data + "/Trash/files/" + name)
            << history.out;
    }
}

TEST_F(PlantedNames, TheDeveloperCacheListShowsTheVisibleForms) {
    const std::string hub = home + "/.cache/huggingface/hub";
    for (const auto& planted : plantedNames()) {
        writeFile(hub + "/models--org--" + planted.name + "/blobs/b", std::string(5000, 'm'));
    }
    ASSERT_EQ(velmora({"scan", home, "--scan-id", "S"}).exitCode, 0);
    const auto caches = velmora({"dev-caches", "--scan-id", "S"});
    ASSERT_EQ(caches.exitCode, 0) << caches.err;
    expectNothingRaw(caches.out);
    for (const auto& planted : plantedNames()) {
        EXPECT_NE(caches.out.find(" " + hub + "/models--org--" + planted.shown + ": "), std::string::npos)
            << caches.out;
    }
}

// Each refusal that quotes its input, given each planted name and each
// application name: the sentence holds the input's visible form and nothing
// of it raw.
TEST_F(PlantedNames, TheRefusalsQuoteWhatTheyWereGivenInItsVisibleForm) {
    writeFile(home + "/data/a.bin", "x");
    ASSERT_EQ(velmora({"scan", home, "--scan-id", "S"}).exitCode, 0);
    auto given = plantedNames();
    given.insert(given.end(), applicationNames().begin(), applicationNames().end());
    for (const auto& planted : given) {
        const std::string& n = planted.name;
        const std::string& s = planted.shown;
        writeFile(data + "/file-" + n, "not an index");
        const struct {
            std::vector<std::string> args;
            bool withDb;
            std::string said;
        } cases[] = {
            {{"preview", "--scan-id", "S", "--include", "dev-cache:" + n},
             true,
             "velmora-scan: preview: No detector is named \"" + s + "\". The detectors are "},
            {{"reclaim", "--scan-id", "S", "--include", "app:" + n},
             true,
             "velmora-scan: reclaim: Scan S holds no application \"" + s + "\"."},
            {{"preview", "--scan-id", "S", "--include", "all-dev-caches", "--db", data + "/" + n},
             false,
             "error: There is no index at " + data + "/" + s + ".\n"},
            {{"preview", "--scan-id", "S", "--include", "all-dev-caches", "--db", data + "/file-" + n},
             false,
             "error: " + data + "/file-" + s + " is not an index.\n"},
            {{"scan", home, "--db", data + "/" + n + "/index.sqlite"},
             false,
             "error: Index open failed: No such file or directory: " + data + "/" + s + "\n"},
            {{"scan", data + "/missing-" + n},
             true,
             "error: Cannot list " + data + "/missing-" + s + ": No such file or directory\n"},
            {{"history", "--limit", n},
             true,
             "velmora-scan: history: --limit needs a whole number, 0 or more, not " + s + "\n"},
            {{"preview", "--" + n}, true, "velmora-scan: preview: unknown argument --" + s + "\n"},
        };
        const bool lineBreak = n.find('\n') != std::string::npos;
        for (const auto& c : cases) {
            // A folder to scan is refused with a line break in its path.
            if (lineBreak && c.args.front() == "scan" && c.args[1] != home) continue;
            const auto refused =
                c.withDb ? velmora(c.args) : test::runProgram(VELMORA_SCAN_BINARY, c.args, environment());
            EXPECT_NE(refused.exitCode, 0) << s;
            expectNothingRaw(refused.err);
            EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        }
        // A scan id is refused with a line break in it; any other is quoted.
        if (lineBreak) continue;
        const auto unknown = velmora({"preview", "--scan-id", n, "--include", "all-dev-caches"});
        expectNothingRaw(unknown.err);
        EXPECT_EQ(unknown.err, "error: The index holds no scan with the id " + s + ".\n");
    }
}

}  // namespace
}  // namespace velmora
