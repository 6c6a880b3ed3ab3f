// An index with the three kinds of scan the tools meet: a complete scan of a
// small home folder made by the scan workflow (with categories, applications
// and developer caches), an interrupted scan (started, never completed) and
// a scan of an older index (records but no row in the scans table).
#pragma once

#include <filesystem>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "Model/Date.hpp"
#include "Model/ScanRecord.hpp"
#include "Workflow/ScanWorkflowClassification.hpp"
#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora::test {

// A small home folder: documents, media, two application folders ("*.app"),
// and three developer-cache folders (.npm, .gradle, .cache/pip).
void writeFixtureHome(const std::filesystem::path& home);

// Categories by path (".app" folders Apps, caches DevCache, music and
// pictures Media, documents Documents, the rest Other), each ".app" folder's
// files owned by "org.fixture.<name>", and one application row per owner.
ScanWorkflowClassification fixtureClassification();

// Runs the scan workflow over the folder with the fixture's classification
// and detectors that report the home folder's three cache folders (npm and
// pip "auto", gradle "confirm").
ScanWorkflowResult workflowScan(IndexStore& store, const std::string& scanId, const std::filesystem::path& root);

// A scans row created at `createdAt` and never completed, with `records`
// file rows below the root.
void interruptedScan(IndexStore& store, const std::string& scanId, const std::string& root, Date createdAt,
                     int records);

// Only file rows below the root: the scan of an index older than the scans table.
void legacyScan(IndexStore& store, const std::string& scanId, const std::string& root, int records);

// File rows of `bytes` allocated bytes each, for the scan.
void writeRecords(IndexStore& store, const std::string& scanId, const std::string& root, int first, int count,
                  std::int64_t bytes = 4096);

// A regular file's row in scan "scan-1", `alloc` bytes in size and allocated.
ScanRecord fileRecord(const std::string& path, std::int64_t alloc, std::optional<std::string> bundleId = std::nullopt);

}  // namespace velmora::test
