// A small scanned home folder for the reclaim-patch tests: a project with a
// node_modules folder of a few thousand rows (one application's bytes all
// inside it), an application with its cache, documents in a folder of more
// than 64 files, and the developer-cache and unused rows that describe them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ScanRecord.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

inline const std::string kScan = "scan-1";
inline const std::string kProjects = "/Users/ana/Projects";
inline const std::string kModules = "/Users/ana/Projects/app/node_modules";
inline const std::string kDocuments = "/Users/ana/Documents";

std::vector<ScanRecord> homeRecords(const std::string& scanId);
// The records at or below the path, ids cleared (as a fresh walk gives them).
std::vector<ScanRecord> recordsAtOrBelow(const std::vector<ScanRecord>& records, const std::string& path);

// Writes the scan with its caches, developer-cache rows and unused rows.
void writeHome(IndexStore& store);

// A temporary index holding the home folder's scan, written before each test.
class HomeIndexTest : public ::testing::Test {
protected:
    void SetUp() override { writeHome(store_); }

    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

}  // namespace velmora::test
