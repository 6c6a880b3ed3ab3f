/*
 * Plants a folder tree with two application bundles and the files around them, and states how a
 * scan has to classify each entry. The steps run in order: buildAppTree writes the files and
 * returns the expected entries, walkTree scans the folder into the store, and expectEntries
 * compares the stored records with the entries. The records it returns then go to expectedRollups,
 * which adds them up for each bundle. The scan id and the root have to be the same in walkTree and
 * expectEntries.
 */
#include "AppTreeFixture.hpp"

#include <gtest/gtest.h>

#include <set>

#include <plist/plist.h>
#include <nlohmann/json.hpp>

#include "IndexStore/ScanRecordStore.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

// Keys and values go into the XML unescaped, so callers pass text without reserved characters such
// as an ampersand. Every value is written as a string element, a version included.
std::string xmlPlist(const PlistEntries& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        text += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
    }
    return text + "</dict>\n</plist>\n";
}

std::string binaryPlist(const PlistEntries& entries) {
    plist_t dict = plist_new_dict();
    // The dictionary takes over each string node it is given, so freeing the dictionary below
    // frees them as well.
    for (const auto& [key, value] : entries)
        plist_dict_set_item(dict, key.c_str(), plist_new_string(value.c_str()));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // A binary plist can contain zero bytes, so the copy goes by length. It has to be made before
    // the buffer is released.
    std::string out(bytes, length);
    // The buffer was allocated by libplist and goes back through its own function, not through
    // delete.
    plist_to_bin_free(bytes);
    plist_free(dict);
    return out;
}

// Writes only the Info.plist; the other contents of a bundle are up to the caller.
void makeApp(const fs::path& bundle, const std::string& plist) {
    writeFile(bundle / "Contents" / "Info.plist", plist);
}

// One bundle gets an XML plist and the other a binary one, so both formats are read in a single
// scan. The binary one has a CFBundleDisplayName but no CFBundleName or version. Returned paths
// are relative to root.
std::vector<AppTreeEntry> buildAppTree(const fs::path& root) {
    const std::string notes = "com.example.notes";
    const std::string binary = "com.example.binary";
    makeApp(root / "Applications/Notes.app",
            xmlPlist({{"CFBundleIdentifier", notes}, {"CFBundleName", "Notes"}, {"CFBundleVersion", "1.0"}}));
    makeApp(root / "Applications/Binary Tool.app",
            binaryPlist({{"CFBundleIdentifier", binary}, {"CFBundleDisplayName", "Binary Tool"}}));

    // Files with their contents' sizes; folders follow from them.
    const std::vector<std::pair<std::string, std::size_t>> files{
        {"Applications/Notes.app/Contents/MacOS/Notes", 64 * 1024},
        {"Applications/Notes.app/Contents/Resources/intro.mp4", 16 * 1024},
        {"Applications/Binary Tool.app/Contents/MacOS/tool", 32 * 1024},
        {"Users/a/Library/Containers/com.example.notes/Data/Library/Caches/com.example.notes/cache.db",
         12 * 1024},
        {"Users/a/Library/Application Support/com.example.binary/state.db", 8 * 1024},
        {"Users/a/Library/Caches/com.example.binary/c.bin", 20 * 1024},
        {"Users/a/Library/Logs/com.example.notes/run.log", 4 * 1024},
        {"Users/a/Library/Saved Application State/com.example.notes.savedState/windows.plist", 4 * 1024},
        {"Users/a/Library/Caches/Homebrew/downloads/x.tar.gz", 24 * 1024},
        {"Users/a/Library/Caches/CloudKit/data", 4 * 1024},
        {"Users/a/Library/Logs/DiagnosticReports/crash.ips", 4 * 1024},
        {"Users/a/Movies/clip.MOV", 40 * 1024},
        {"Users/a/Pictures/photo.jpg", 28 * 1024},
        {"Users/a/Documents/report.pdf", 12 * 1024},
        {"Users/a/Documents/notes.txt", 100},
        {"Users/a/misc.bin", 100},
    };
    for (const auto& [path, size] : files) writeFile(root / path, std::string(size, 'v'));

    // One row for each file and folder below root, with its category, bundle id and source label.
    // The label is empty exactly where there is no bundle id. expectEntries compares the number of
    // rows with the number of records, so a file added above needs a row here, and so does each
    // folder that is new with it. The outermost match decides: the Caches folder inside the Notes
    // container keeps the label "container", while Library/Caches/com.example.binary is "cache".
    // Folders above an owned one keep their own category.
    std::vector<AppTreeEntry> entries{
        {"Applications", "Other", std::nullopt, ""},
        {"Applications/Notes.app", "Apps", notes, "binary"},
        {"Applications/Notes.app/Contents", "Apps", notes, "other"},
        {"Applications/Notes.app/Contents/Info.plist", "Apps", notes, "other"},
        {"Applications/Notes.app/Contents/MacOS", "Apps", notes, "other"},
        {"Applications/Notes.app/Contents/MacOS/Notes", "Apps", notes, "other"},
        {"Applications/Notes.app/Contents/Resources", "Apps", notes, "other"},
        {"Applications/Notes.app/Contents/Resources/intro.mp4", "Apps", notes, "other"},
        {"Applications/Binary Tool.app", "Apps", binary, "binary"},
        {"Applications/Binary Tool.app/Contents", "Apps", binary, "other"},
        {"Applications/Binary Tool.app/Contents/Info.plist", "Apps", binary, "other"},
        {"Applications/Binary Tool.app/Contents/MacOS", "Apps", binary, "other"},
        {"Applications/Binary Tool.app/Contents/MacOS/tool", "Apps", binary, "other"},
        {"Users", "Other", std::nullopt, ""},
        {"Users/a", "Other", std::nullopt, ""},
        {"Users/a/Library", "Other", std::nullopt, ""},
        {"Users/a/Library/Containers", "Other", std::nullopt, ""},
        {"Users/a/Library/Containers/com.example.notes", "Apps", notes, "container"},
        {"Users/a/Library/Containers/com.example.notes/Data", "Apps", notes, "container"},
        {"Users/a/Library/Containers/com.example.notes/Data/Library", "Apps", notes, "container"},
        {"Users/a/Library/Containers/com.example.notes/Data/Library/Caches", "Apps", notes, "container"},
        {"Users/a/Library/Containers/com.example.notes/Data/Library/Caches/com.example.notes", "Apps", notes,
         "container"},
        {"Users/a/Library/Containers/com.example.notes/Data/Library/Caches/com.example.notes/cache.db",
         "Apps", notes, "container"},
        {"Users/a/Library/Application Support", "Other", std::nullopt, ""},
        {"Users/a/Library/Application Support/com.example.binary", "Apps", binary, "applicationSupport"},
        {"Users/a/Library/Application Support/com.example.binary/state.db", "Apps", binary,
         "applicationSupport"},
        {"Users/a/Library/Caches", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Caches/com.example.binary", "Apps", binary, "cache"},
        {"Users/a/Library/Caches/com.example.binary/c.bin", "Apps", binary, "cache"},
        {"Users/a/Library/Caches/Homebrew", "DevCache", std::nullopt, ""},
        {"Users/a/Library/Caches/Homebrew/downloads", "DevCache", std::nullopt, ""},
        {"Users/a/Library/Caches/Homebrew/downloads/x.tar.gz", "DevCache", std::nullopt, ""},
        {"Users/a/Library/Caches/CloudKit", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Caches/CloudKit/data", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Logs", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Logs/com.example.notes", "Apps", notes, "logs"},
        {"Users/a/Library/Logs/com.example.notes/run.log", "Apps", notes, "logs"},
        {"Users/a/Library/Logs/DiagnosticReports", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Logs/DiagnosticReports/crash.ips", "SystemData", std::nullopt, ""},
        {"Users/a/Library/Saved Application State", "Other", std::nullopt, ""},
        {"Users/a/Library/Saved Application State/com.example.notes.savedState", "Apps", notes, "savedState"},
        {"Users/a/Library/Saved Application State/com.example.notes.savedState/windows.plist", "Apps", notes,
         "savedState"},
        {"Users/a/Movies", "Other", std::nullopt, ""},
        {"Users/a/Movies/clip.MOV", "Media", std::nullopt, ""},
        {"Users/a/Pictures", "Other", std::nullopt, ""},
        {"Users/a/Pictures/photo.jpg", "Media", std::nullopt, ""},
        {"Users/a/Documents", "Other", std::nullopt, ""},
        {"Users/a/Documents/report.pdf", "Documents", std::nullopt, ""},
        {"Users/a/Documents/notes.txt", "Documents", std::nullopt, ""},
        {"Users/a/misc.bin", "Other", std::nullopt, ""},
    };
    return entries;
}

// Scans root into the store under scanId. A failure of the scan is recorded with EXPECT, so the
// caller's later checks still run and can show which entries are affected.
void walkTree(IndexStore& store, const std::string& scanId, const std::string& root,
              std::shared_ptr<const ScanRecordAnnotator> annotator) {
    ScanCoordinator coordinator(store, 1000, std::move(annotator), ScanWalker::bulk, ScanSkipList{});
    const auto result = coordinator.runScan(scanId, root, ScanParallelism::parallel(4), false);
    EXPECT_TRUE(result.failures.empty());
}

std::map<std::string, ScanRecord> expectEntries(IndexStore& store, const std::string& scanId,
                                                const std::string& root,
                                                const std::vector<AppTreeEntry>& entries) {
    std::map<std::string, ScanRecord> byPath;
    for (auto& record : ScanRecordStore::records(store, scanId)) {
        // Cuts the root and the slash after it: with root "/t", "/t/Users/a" becomes "Users/a".
        // The root must therefore be given without a slash at its end. Its own record is left out,
        // since it has no path below itself and substr would throw on it. The key is taken from
        // the path before the assignment moves the record away.
        if (record.path != root) byPath[record.path.substr(root.size() + 1)] = std::move(record);
    }
    // Catches records that no row expects; the loop below catches rows that have no record.
    EXPECT_EQ(byPath.size(), entries.size());
    for (const auto& entry : entries) {
        const auto found = byPath.find(entry.path);
        if (found == byPath.end()) {
            ADD_FAILURE() << "no record for " << entry.path;
            // Without a record there is nothing to compare, but the remaining rows are still
            // checked.
            continue;
        }
        EXPECT_EQ(found->second.category, entry.category) << entry.path;
        // The source label is not compared here; it serves only as a key in expectedRollups.
        EXPECT_EQ(found->second.bundleId, entry.bundleId) << entry.path;
    }
    // Returned so that the caller can work with the sizes the scan stored.
    return byPath;
}

// Adds up the sizes the scan recorded instead of the sizes written, because the space a file takes
// on disk depends on the file system. Folder records count with their own allocSize too.
std::map<std::string, ExpectedRollup> expectedRollups(const std::vector<AppTreeEntry>& entries,
                                                      const std::map<std::string, ScanRecord>& records) {
    std::map<std::string, std::map<std::string, std::int64_t>> breakdowns;
    std::map<std::string, ExpectedRollup> rollups;
    for (const auto& entry : entries) {
        const auto record = records.find(entry.path);
        // Entries that belong to no bundle are in no rollup. A missing record is skipped, as
        // expectEntries has already reported it.
        if (!entry.bundleId || record == records.end()) continue;
        // A label met for the first time starts at zero. For com.example.binary the sums end up
        // under "binary", "other", "applicationSupport" and "cache", and the total is their sum.
        breakdowns[*entry.bundleId][entry.source] += record->second.allocSize;
        rollups[*entry.bundleId].total += record->second.allocSize;
    }
    for (auto& [bundleId, rollup] : rollups) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [label, bytes] : breakdowns[bundleId]) json[label] = bytes;
        // The JSON object sorts its keys and dump() adds no spaces, so the text does not depend on
        // the order of the entries. For com.example.binary the keys come as applicationSupport,
        // binary, cache, other. A comparison as plain text needs the other side written in the
        // same form.
        rollup.breakdownJSON = json.dump();
    }
    return rollups;
}

}  // namespace velmora::test
