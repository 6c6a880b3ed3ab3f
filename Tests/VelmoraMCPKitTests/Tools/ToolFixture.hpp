// A temporary home folder and index for the tool tests, a tool context over
// that index with a fixed clock, and calls through the tool registry.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Protocol/JSONValue.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Tools/ToolContext.hpp"
#include "Tools/ToolRegistry.hpp"

namespace velmora::test {

// 2026-03-05T00:00:00Z.
inline std::chrono::system_clock::time_point fixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1772668800));
}

struct ToolFixture {
    // Where the index lives: in a folder of its own, or as "velmora.sqlite"
    // in the home folder itself.
    enum class IndexPlace { ownFolder, homeFolder };

    // Tool calls share the context's ownership, so it is owned by a shared_ptr.
    explicit ToolFixture(ScanOwnership ownership = ScanOwnership::session,
                         IndexPlace place = IndexPlace::ownFolder)
        : database(place == IndexPlace::homeFolder ? homeFolder.path() / "velmora.sqlite"
                                                   : dir / "index.sqlite"),
          contextOwner(std::make_shared<ToolContext>(database.string(), ownership, fixedNow)),
          context(*contextOwner) {}

    // The index as a writer of fixture rows sees it (a second connection pool).
    IndexStore& writer() {
        if (!writerStore) writerStore = std::make_unique<IndexStore>(database);
        return *writerStore;
    }

    ToolResult call(const std::string& tool, const JSONValue& arguments = JSONValue::object()) {
        return ToolRegistry::call(tool, arguments, context, ToolRegistry::defaultDeadlineSeconds);
    }

    // The failure text of a failed call, or "(succeeded)".
    std::string failure(const std::string& tool, const JSONValue& arguments = JSONValue::object()) {
        const auto result = call(tool, arguments);
        if (!result.isError) return "(succeeded)";
        return result.json()["content"][0]["text"].get<std::string>();
    }

    std::string home() const { return homeFolder.path().string(); }

    TempHome homeFolder;
    TempDir dir;
    std::filesystem::path database;
    std::unique_ptr<IndexStore> writerStore;
    std::shared_ptr<ToolContext> contextOwner;
    ToolContext& context;
};

inline Date dateAt(long long unixSeconds) { return Date{std::chrono::seconds{unixSeconds}}; }

}  // namespace velmora::test
