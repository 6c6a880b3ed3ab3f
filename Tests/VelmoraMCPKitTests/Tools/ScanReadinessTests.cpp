// What the tools say about the scan they answer from: a scan that did not
// finish is named as incomplete in every answer that takes it, and the empty
// listings of a scan never classified say so instead of reading as a scan
// that holds nothing.
#include <gtest/gtest.h>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexRows.hpp"

namespace velmora {
namespace {

using test::Row;
using test::ToolFixture;

Row readinessFolder(const std::string& path) {
    return Row{path, 0, std::nullopt, std::nullopt, true};
}

// Rows as classify leaves them: every one with its category.
std::vector<Row> classified(std::vector<Row> rows) {
    for (auto& row : rows) row.category = "Other";
    return rows;
}

// A scan stopped before its end: its row was written, never completed.
void unfinishedScan(ToolFixture& f, const std::string& id, const std::vector<Row>& rows) {
    ScanSummaryStore::writeScanMetadata(f.writer(), id, test::dateAt(1772600000), {f.home()});
    test::writeRows(f.writer(), id, rows);
}

TEST(ScanReadiness, EveryAnswerFromAnUnfinishedScanSaysSo) {
    ToolFixture f;
    const std::string h = f.home();
    const auto rows = classified({readinessFolder(h), readinessFolder(h + "/code"), {h + "/code/a.bin", 4000}});
    test::completeScan(f, "C", rows);
    unfinishedScan(f, "U", rows);
    const std::string note =
        "Scan U did not finish, so it holds only part of what it covers: its sizes and lists may be smaller "
        "than "
        "what is on disk.";
    const std::vector<std::pair<std::string, JSONValue>> calls{
        {"preview_reclaim", JSONValue{{"selectors", JSONValue::array({"path:~/code"})}}},
        {"investigate_folder", JSONValue{{"path", "~/code"}}},
        {"list_dev_caches", JSONValue::object()},
        {"list_apps", JSONValue::object()},
        {"get_storage_overview", JSONValue::object()},
    };
    for (const auto& [tool, arguments] : calls) {
        auto named = arguments;
        named["scan_id"] = "U";
        JSONValue unfinished = test::payloadOf(f, tool, named);
        EXPECT_EQ(unfinished["scan_age"]["incomplete"], true) << tool;
        EXPECT_EQ(unfinished["scan_age"]["note"], note) << tool;
        const std::string summary = unfinished["summary"].get<std::string>();
        EXPECT_TRUE(summary.ends_with("\n" + note)) << tool << ": " << summary;

        named["scan_id"] = "C";
        JSONValue complete = test::payloadOf(f, tool, named);
        EXPECT_FALSE(complete["scan_age"].contains("incomplete")) << tool;
        EXPECT_FALSE(complete["scan_age"].contains("note")) << tool;
        EXPECT_EQ(complete["summary"].get<std::string>().find("did not finish"), std::string::npos) << tool;
    }
}

TEST(ScanReadiness, TheEmptyListingsOfAScanNeverClassifiedSaySo) {
    ToolFixture f;
    const std::string h = f.home();
    test::completeScan(f, "RAW", {readinessFolder(h), {h + "/a.bin", 4000}});
    test::completeScan(f, "DONE", classified({readinessFolder(h), {h + "/a.bin", 4000}}));
    const std::string note =
        "Scan RAW has not been classified yet, so it shows no categories, apps or developer caches: run "
        "velmora-scan classify --scan-id RAW, then rollup and dev-caches with the same id (a scan in the "
        "Velmora "
        "app does all of this).";

    struct Case {
        std::string tool;
        std::string scan;
        std::optional<std::string> note;
        std::string summaryLine;  // how the line after the headline starts (long lines are cut short)
    };
    const std::vector<Case> cases{
        {"list_dev_caches", "RAW", note, note.substr(0, 70)},
        {"list_apps", "RAW", note, note.substr(0, 70)},
        {"list_dev_caches", "DONE", std::nullopt, "No developer caches in this scan."},
        {"list_apps", "DONE", std::nullopt, "Scan "},
    };
    for (const auto& c : cases) {
        JSONValue payload = test::payloadOf(f, c.tool, JSONValue{{"scan_id", c.scan}});
        if (c.note) {
            EXPECT_EQ(payload["note"], *c.note) << c.tool;
        } else {
            EXPECT_FALSE(payload.contains("note")) << c.tool << " " << payload.dump();
        }
        const std::string summary = payload["summary"].get<std::string>();
        const auto second = summary.substr(summary.find('\n') + 1);
        EXPECT_TRUE(second.starts_with(c.summaryLine)) << c.tool << " " << c.scan << ": " << summary;
    }

    // Rows found for an unclassified scan are listed as they are.
    DevCacheStore::write(f.writer(), test::cacheRow("RAW", "Node", h + "/.npm", 500, "auto"));
    AppRollupStore::replaceAppRollups(
        f.writer(), "RAW", {AppRollup{std::nullopt, "RAW", "org.app", "App", 10, R"({"bundle": 10})"}});
    for (const std::string tool : {"list_dev_caches", "list_apps"}) {
        JSONValue payload = test::payloadOf(f, tool, JSONValue{{"scan_id", "RAW"}});
        EXPECT_FALSE(payload.contains("note")) << tool;
    }
}

// investigate_folder spells a folder as preview_reclaim does: "." and ".."
// and a trailing slash are gone, so both name the folder the scan holds.
TEST(ScanReadiness, InvestigateFolderNormalisesThePathAsPreviewReclaimDoes) {
    ToolFixture f;
    const std::string h = f.home();
    test::completeScan(
        f, "C",
        classified(
            {readinessFolder(h), readinessFolder(h + "/code"), readinessFolder(h + "/code/webapp"), {h + "/code/webapp/a.bin", 4000}}));
    for (const std::string& given : std::vector<std::string>{
             "~/code/../code/./webapp/", "~/code/webapp", h + "/code/./webapp//", h + "/x/../code/webapp"}) {
        JSONValue found = test::payloadOf(f, "investigate_folder", JSONValue{{"path", given}});
        EXPECT_EQ(found["path"], h + "/code/webapp") << given;
        EXPECT_EQ(found["total"]["bytes"], 4000) << given;
        JSONValue plan = test::payloadOf(f, "preview_reclaim",
                                               JSONValue{{"selectors", JSONValue::array({"path:" + given})}});
        EXPECT_EQ(plan["total_bytes"], 4000) << given << " " << plan.dump();
    }
}

}  // namespace
}  // namespace velmora
