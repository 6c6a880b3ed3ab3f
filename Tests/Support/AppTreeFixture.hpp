// Info.plist files in both formats, application bundles, and a small home
// folder with applications, their Library folders, caches, media and
// documents, for the classification and attribution tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ScanRecord.hpp"

namespace velmora::test {

using PlistEntries = std::vector<std::pair<std::string, std::string>>;

// An XML property list with one text value per key; values go in unescaped.
std::string xmlPlist(const PlistEntries& entries);
// The same as a binary property list.
std::string binaryPlist(const PlistEntries& entries);

// Makes `bundle` with a Contents/Info.plist holding `plist`.
void makeApp(const std::filesystem::path& bundle, const std::string& plist);

// One entry of the application tree: its path below the root and what the
// rules give it.
struct AppTreeEntry {
    std::string path;  // relative; folders included
    std::string category;
    std::optional<std::string> bundleId;
    std::string source;  // rollup source label for attributed entries
};

// Builds the tree inside `root` and returns every entry below it, folders
// included. Notes.app has an XML Info.plist (com.example.notes, named
// "Notes"), Binary Tool.app a binary one (com.example.binary, displayed as
// "Binary Tool").
std::vector<AppTreeEntry> buildAppTree(const std::filesystem::path& root);

// Walks `root` into the scan with the annotator (none: the records stay
// unannotated); a read failure fails the test.
void walkTree(IndexStore& store, const std::string& scanId, const std::string& root,
              std::shared_ptr<const ScanRecordAnnotator> annotator);
// Every record below `root` against the entries (one record each, with its
// category and owner); returns the records by relative path.
std::map<std::string, ScanRecord> expectEntries(IndexStore& store, const std::string& scanId,
                                                const std::string& root,
                                                const std::vector<AppTreeEntry>& entries);

// What the rollup of one owner must hold: the bytes of its entries' records
// in all and by source, as the compact JSON of the rollups.
struct ExpectedRollup {
    std::int64_t total = 0;
    std::string breakdownJSON;
};
std::map<std::string, ExpectedRollup> expectedRollups(const std::vector<AppTreeEntry>& entries,
                                                      const std::map<std::string, ScanRecord>& records);

}  // namespace velmora::test
