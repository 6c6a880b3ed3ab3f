// Scan records, application rollups and developer-cache rows written straight
// into the tool fixture's index, for the index-tool tests that need exact
// sizes, categories, bundle ids and dates.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Protocol/RPCError.hpp"
#include "ToolFixture.hpp"

namespace velmora::test {

struct Row {
    std::string path;
    std::int64_t bytes = 0;
    std::optional<std::string> category = std::string("Other");
    std::optional<std::string> bundleId{};
    bool isDirectory = false;
    std::optional<Date> addedAt{};
    Date modifiedAt = dateAt(1704067200);  // 2024-01-01T00:00:00Z
};

inline void writeRows(IndexStore& store, const std::string& scanId, const std::vector<Row>& rows) {
    std::vector<ScanRecord> records;
    std::uint8_t n = 0;
    for (const auto& row : rows) {
        ScanRecord r;
        r.scanId = scanId;
        r.path = row.path;
        r.size = row.bytes;
        r.allocSize = row.bytes;
        r.linkCount = 1;
        r.isDirectory = row.isDirectory;
        r.isRegularFile = !row.isDirectory;
        r.fileResourceIdentifier = {n++, 7};
        r.category = row.category;
        r.bundleId = row.bundleId;
        r.addedAt = row.addedAt;
        r.modifiedAt = row.modifiedAt;
        records.push_back(std::move(r));
    }
    ScanRecordStore::write(store, records);
}

// A complete scan of the fixture's home folder holding the rows.
inline std::string completeScan(ToolFixture& f, const std::string& id, const std::vector<Row>& rows) {
    auto& w = f.writer();
    ScanSummaryStore::writeScanMetadata(w, id, dateAt(1772600000), {f.home()});
    if (!rows.empty()) writeRows(w, id, rows);
    ScanSummaryStore::markScanComplete(w, id, dateAt(1772600100));
    return id;
}

inline DevCacheRecord cacheRow(const std::string& scanId, const std::string& detector, const std::string& path,
                               std::int64_t bytes, const std::string& safety,
                               std::optional<std::string> label = std::nullopt) {
    DevCacheRecord r;
    r.scanId = scanId;
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = bytes;
    r.safety = safety;
    r.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    r.label = std::move(label);
    return r;
}

// The payload of a successful call, or a failure that names the call.
inline JSONValue payloadOf(ToolFixture& f, const std::string& tool, const JSONValue& arguments = JSONValue::object()) {
    const auto result = f.call(tool, arguments);
    EXPECT_FALSE(result.isError) << tool << " " << arguments.dump() << ": " << result.json().dump();
    return result.payload;
}

// The message of the invalid-params error a call raises, or "(no error)".
inline std::string invalidParams(ToolFixture& f, const std::string& tool, const JSONValue& arguments) {
    try {
        f.call(tool, arguments);
    } catch (const RPCError& e) {
        EXPECT_EQ(e.code, RPCError::invalidParams);
        return e.message;
    }
    return "(no error)";
}

}  // namespace velmora::test
