// The Docker panel's rows as a table: the stored rows without a snapshot,
// after a check that stored its rows, and without a scan; otherwise the last
// inspection's rows built for the given scan, in order.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/DevCaches/DockerPanelRows.hpp"

namespace velmora::test {

namespace {

DevCacheLocation part(const std::string& raw, std::int64_t bytes, ReclaimSafety safety) {
    DevCacheLocation location;
    location.path = "docker://local/" + raw;
    location.sizeBytes = bytes;
    location.detectorName = "Docker";
    location.safety = safety;
    location.cleanCommand = CleanCommand::shellCommand("/usr/bin/docker", {"system", "df"});
    return location;
}

DevCacheRecord storedRow() {
    DevCacheRecord row;
    row.scanId = "S";
    row.detectorName = "Docker";
    row.path = "docker://images";
    row.sizeBytes = 7;
    row.safety = "confirm";
    return row;
}

// The snapshot belongs to scan "S" in both variants, which lets the last case show that built rows
// take the scan id passed in.
DockerPanelSnapshot snapshot(bool rowsStored) {
    DockerPanelSnapshot made;
    made.inspection.locations = {part("images", 4'000, ReclaimSafety::confirm),
                                 part("build-cache", 3'000, ReclaimSafety::auto_)};
    made.scanId = "S";
    made.rowsStored = rowsStored;
    return made;
}

// Joins scan id, path and safety into one string per row, in order, so a single comparison checks
// all three. Sizes are left out and a wrong size would not fail here.
std::vector<std::string> dockerPanelRowsPaths(const std::vector<DevCacheRecord>& rows) {
    std::vector<std::string> made;
    for (const auto& row : rows) made.push_back(row.scanId + " " + row.path + " " + row.safety);
    return made;
}

}  // namespace

class DockerPanelRowsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stored list has one row and the snapshot has two parts, so the two sources cannot be
    // confused. In the last case the argument "T" wins over the snapshot's "S", and
    // ReclaimSafety::auto_ is written as "auto".
    void theRowsThePanelShows() {
        const std::vector<DevCacheRecord> stored{storedRow()};
        const std::vector<std::string> storedPaths{"S docker://images confirm"};
        const struct {
            const char* name;
            std::optional<DockerPanelSnapshot> snapshot;
            std::optional<std::string> scanId;
            std::vector<std::string> shown;
        } cases[] = {
            {"no check yet", std::nullopt, "S", storedPaths},
            {"rows stored", snapshot(true), "S", storedPaths},
            {"no scan", snapshot(false), std::nullopt, storedPaths},
            {"rows not stored",
             snapshot(false),
             "T",
             {"T docker://images confirm", "T docker://build-cache auto"}},
        };
        for (const auto& c : cases) {
            QCOMPARE(dockerPanelRowsPaths(DockerPanelRows::planRows(c.snapshot, stored, c.scanId)), c.shown);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DockerPanelRows", velmora::test::DockerPanelRowsTests)

#include "DockerPanelRowsTests.moc"
