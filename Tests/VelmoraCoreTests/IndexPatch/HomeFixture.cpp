/*
 * Generates the rows of one made-up scan and writes them to an index, together with
 * developer-cache and unused rows that point into the same folders. The rows follow from fixed
 * formulas, so two calls with the same scan id give equal lists, and a test can work out expected
 * totals by hand. recordsAtOrBelow cuts one folder's rows out of such a list.
 */
#include "HomeFixture.hpp"

#include <fmt/format.h>

#include "DevCaches/DevCacheStore.hpp"
#include "PatchFixture.hpp"

namespace velmora::test {

std::vector<ScanRecord> homeRecords(const std::string& s) {
    // Files below pick from this by f % 5, so it needs at least five entries. One entry is empty,
    // which puts files without a category into the scan.
    const std::vector<std::optional<std::string>> categories{"DevCache", "Documents", std::nullopt, "Unheard",
                                                             "Other"};
    std::vector<ScanRecord> r;
    for (const auto* folder :
         {"/Users", "/Users/ana", "/Users/ana/Projects", "/Users/ana/Projects/app",
          "/Users/ana/Projects/app/src", "/Users/ana/Projects/app/node_modules", "/Users/ana/Documents",
          "/Applications", "/Applications/Editor.app", "/Users/ana/Library", "/Users/ana/Library/Caches",
          "/Users/ana/Library/Caches/com.acme.editor"}) {
        r.push_back(record(s, folder, 4096, true));
    }
    r.push_back(record(s, kProjects + "/app/src/main.c", 1200, false, "Documents"));
    r.push_back(record(s, kProjects + "/app/src/util.c", 800, false, "Documents"));
    // Begins with the text of the node_modules path but lies outside it, so a match by bare prefix
    // would wrongly take it in.
    r.push_back(record(s, kProjects + "/app/node_modulesX", 333, false, "Other"));
    // node_modules: 30 packages, each with a lib folder; package 0 holds 90 files.
    for (int p = 0; p < 30; ++p) {
        const auto pkg = fmt::format("{}/pkg{:02}", kModules, p);
        r.push_back(record(s, pkg, 4096, true, "DevCache", "com.acme.tool"));
        r.push_back(record(s, pkg + "/lib", 4096, true, "DevCache", "com.acme.tool"));
        const int files = p == 0 ? 90 : 60;
        for (int f = 0; f < files; ++f) {
            // Sizes run from 0 to 12 blocks of 512 bytes and repeat: in package 0, file 0 has 0
            // bytes, file 1 has 7 * 512 = 3584 and file 2 has 14 % 13 = 1 block. Empty files and
            // equal sizes are therefore part of the data.
            r.push_back(record(s, fmt::format("{}/lib/m{:03}.js", pkg, f), ((f * 7 + p) % 13) * 512, false,
                               categories[static_cast<std::size_t>(f % 5)], "com.acme.tool"));
        }
        r.push_back(record(s, pkg + "/package.json", 700, false, "Documents", "com.acme.tool"));
    }
    // Documents: 100 files of 1000 ... 100000 bytes (36 of them unlisted).
    for (int i = 0; i < 100; ++i) {
        r.push_back(
            record(s, fmt::format("{}/doc{:03}.pdf", kDocuments, i), (i + 1) * 1000, false, "Documents"));
    }
    // The application's bytes lie in two places, 400190 in the bundle and 60190 in its cache.
    // Contents has no row of its own and is known only from the paths of its files.
    for (int i = 0; i < 20; ++i) {
        r.push_back(record(s, fmt::format("/Applications/Editor.app/Contents/f{:02}", i), 20000 + i, false,
                           "Apps", "com.acme.editor"));
        r.push_back(record(s, fmt::format("/Users/ana/Library/Caches/com.acme.editor/c{:02}", i), 3000 + i,
                           false, "SystemData", "com.acme.editor"));
    }
    return r;
}

std::vector<ScanRecord> recordsAtOrBelow(const std::vector<ScanRecord>& records, const std::string& path) {
    std::vector<ScanRecord> result;
    for (auto r : records) {
        // The added slash keeps siblings out: node_modules takes node_modules/pkg00 but not
        // node_modulesX.
        if (r.path == path || r.path.starts_with(path + "/")) {
            r.id.reset();
            result.push_back(std::move(r));
        }
    }
    return result;
}

void writeHome(IndexStore& store) {
    writeScan(store, kScan, homeRecords(kScan));
    // The rows cover the ways a path can relate to node_modules: the folder itself, one inside it,
    // a sibling with a similar name, a parent, a group with 4000 of its 9000 bytes inside, and a
    // docker entry that is no file path. The sizes are set by hand and are not sums of the scan
    // rows.
    for (const auto& row : {
             devCache(kScan, "NodeModules", kModules, 900000),
             devCache(kScan, "NodeModules", kModules + "/pkg03", 30000),
             devCache(kScan, "NodeModules", kProjects + "/app/node_modulesX", 333),
             devCache(kScan, "Projects", kProjects, 50000000),
             devCache(kScan, "Grouped", "/Users/ana/Library/Caches/group", 9000,
                      R"([{"path":")" + kModules +
                          R"(/pkg01","sizeBytes":4000},)"
                          R"({"path":"/Users/ana/other","sizeBytes":5000}])"),
             devCache(kScan, "Docker", "docker://images", 123456),
         }) {
        DevCacheStore::write(store, row);
    }
    // Again a parent, the folder itself, an entry that is no path, and a folder elsewhere.
    for (const auto& row :
         {unusedRow("staleProject", kProjects, 60000000), unusedRow("nodeModules", kModules, 900000),
          unusedRow("dockerImage", "image:abc", 5000), unusedRow("staleDocument", kDocuments, 10)}) {
        insertUnused(store, kScan, row);
    }
}

}  // namespace velmora::test
