// A temporary index whose scan records are written through the record
// store, for the query tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Tests fill rows both by position, as in {"/a", 900, "Other", false, added, modified}, and with
// designated initializers, which must follow declaration order. Reordering the fields would break
// or silently change those rows. The defaults describe an uncategorised file with a modification
// date and no added date.
struct QueryRow {
    std::string path;
    std::int64_t allocSize = 0;
    std::optional<std::string> category{};
    bool isDirectory = false;
    std::optional<std::string> addedAt{};                // stored text
    std::string modifiedAt = "2024-01-01 00:00:00.000";  // stored text
    std::optional<std::string> bundleId{};
};

// The moment a stored date text stands for.
inline Date at(const std::string& text) { return *StoredDateCodec::date(text); }

// A file (Media unless told) added at the stored date text, or with no added date.
inline QueryRow addedFile(std::string path, std::int64_t bytes, std::optional<std::string> added,
                          std::optional<std::string> category = std::string("Media")) {
    // The remaining fields keep their defaults, so the modification date is 2024-01-01 whatever
    // the added date is.
    QueryRow row{std::move(path), bytes, std::move(category)};
    row.addedAt = std::move(added);
    return row;
}

class QueryFixture : public ::testing::Test {
protected:
    static constexpr const char* scanId = "scan-A";

    // Declared before the store because members are built in order and the store's path comes from
    // it. Destruction runs in reverse, so the fixture lets go of the store before the directory
    // object goes.
    TempDir dir;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir / "index.sqlite");

    static ScanRecord record(const QueryRow& row, const std::string& scan) {
        ScanRecord r;
        r.scanId = scan;
        r.path = row.path;
        r.allocSize = row.allocSize;
        // Both sizes get the same number, so these rows cannot tell a sum over size from one over
        // allocSize.
        r.size = row.allocSize;
        r.isDirectory = row.isDirectory;
        r.isRegularFile = !row.isDirectory;
        // The same bytes go into each record, so rows differ by path and not by this identifier.
        r.fileResourceIdentifier = {1, 2, 3};
        r.category = row.category;
        r.bundleId = row.bundleId;
        r.modifiedAt = *StoredDateCodec::date(row.modifiedAt);
        // Without a text the record's addedAt stays untouched, which is how a test gets a file
        // with no added date.
        if (row.addedAt) r.addedAt = *StoredDateCodec::date(*row.addedAt);
        return r;
    }

    // Converts all rows first and hands them over in one write. A test may call it again: rows
    // from earlier calls stay in the scan.
    void insert(const std::vector<QueryRow>& rows, const std::string& scan = scanId) {
        std::vector<ScanRecord> records;
        for (const auto& row : rows) records.push_back(record(row, scan));
        ScanRecordStore::write(*store, records);
    }

    // `count` files of `bytes` each below the folder, named f0, f1, …
    void insertMany(const std::string& folder, int count, std::int64_t bytes,
                    const std::optional<std::string>& category, const std::string& scan = scanId) {
        std::vector<ScanRecord> records;
        // The numbers are not padded, so byte order of the paths is f0, f1, f10, f11 and only
        // later f2.
        for (int i = 0; i < count; ++i)
            records.push_back(record({folder + "/f" + std::to_string(i), bytes, category}, scan));
        ScanRecordStore::write(*store, records);
    }

    void devCache(const std::string& detector, const std::string& path, std::int64_t bytes,
                  const std::string& safety, const std::string& scan = scanId) {
        DevCacheRecord row;
        row.scanId = scan;
        row.detectorName = detector;
        row.path = path;
        row.sizeBytes = bytes;
        row.safety = safety;
        row.cleanCommandJSON = "{}";
        DevCacheStore::write(*store, row);
    }

    void appRollup(const std::string& bundleId, const std::string& name, std::int64_t bytes,
                   const std::string& breakdown = "{}", const std::string& scan = scanId) {
        AppRollupStore::write(*store, AppRollup{std::nullopt, scan, bundleId, name, bytes, breakdown});
    }
};

}  // namespace velmora::test
