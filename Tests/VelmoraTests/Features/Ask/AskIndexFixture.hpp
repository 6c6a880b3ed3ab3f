// A scanned fixture home for the Ask tests: the shared small home (documents,
// media, two applications, three developer caches) and 25 small downloads,
// walked into an index by the scan workflow, with the query facade on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "Query/IndexQuery.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

struct AskIndexFixture {
    static constexpr const char* scanId = "S";

    TempDir dir;
    std::string home = realPath(dir.path()) + "/home";
    std::shared_ptr<IndexStore> store;

    AskIndexFixture() {
        writeFixtureHome(home);
        for (int i = 0; i < 25; ++i)
            writeFile(
                std::filesystem::path(home) / "Downloads/batch" / ("file-" + std::to_string(i) + ".bin"),
                std::string(5000 + 100 * i, 'd'));
        store = std::make_shared<IndexStore>(dir / "index.sqlite");
        workflowScan(*store, scanId, home);
    }

    IndexQuery query() const { return IndexQuery(store, scanId, home); }
};

}  // namespace velmora::test
