// The growth places table and its compiled, cached form.
#include "Investigation/GrowthHotFolders.hpp"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "Model/L10n.hpp"
#include "Platform/PathComponents.hpp"
#include "PathSignatures/Glob.hpp"
#include "PathSignatures/PathSignatures.hpp"

namespace velmora {

namespace {

// The freedesktop.org home Trash: under $XDG_DATA_HOME when that is an
// absolute path, else under ~/.local/share (as the growth attribution finds it).
std::vector<std::string> trashPatterns() {
    // These patterns go into the Trash row of the table. The two home-relative ones are always
    // present; the environment can only add a third.
    std::vector<std::string> patterns{"~/.Trash", "~/.local/share/Trash"};
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value adds nothing.
    if (dataHome != nullptr && dataHome[0] == '/') {
        // Trailing slashes are dropped before the name is appended, so "/data/" gives
        // "/data/Trash".
        std::string data(dataHome);
        while (data.size() > 1 && data.back() == '/') data.pop_back();
        if (data + "/Trash" != patterns.back()) patterns.push_back(data + "/Trash");
    }
    return patterns;
}

// Runs once, from all(), so the translated labels and the Trash patterns stay as they were at the
// first call. Rows may overlap, as ~/.cache does with ~/.cache/huggingface; match settles that by
// depth, then weight, and row order counts only between equal weights.
std::vector<GrowthHotFolder> buildTable() {
    const auto tr = [](std::string_view text) { return L10n::tr(text); };
    return {
        {tr("Xcode DerivedData"), {"~/Library/Developer/Xcode/DerivedData"}, false, std::nullopt},
        {tr("Xcode archives"), {"~/Library/Developer/Xcode/Archives"}, false, std::nullopt},
        {"iOS Simulators",
         {"~/Library/Developer/CoreSimulator", "/Library/Developer/CoreSimulator",
          "~/Library/Developer/Xcode/UserData/Previews"},
         false,
         std::nullopt},
        {tr("Docker"), {"~/Library/Containers/com.docker.docker", "~/.docker"}, false, std::nullopt},
        {"node_modules", {"**/node_modules"}, false, std::nullopt},
        {tr("Ollama models"), {"~/.ollama"}, false, std::nullopt},
        {tr("Hugging Face models"), {"~/.cache/huggingface"}, false, std::nullopt},
        {tr("LM Studio models"), {"~/.lmstudio", "~/.cache/lm-studio"}, false, std::nullopt},
        {tr("Photos library"), {"~/Pictures/*.photoslibrary"}, false, std::nullopt},
        {"iCloud Drive", {"~/Library/Mobile Documents"}, false, std::nullopt},
        {tr("Mail"), {"~/Library/Mail"}, false, std::nullopt},
        {"iOS backups", {"~/Library/Application Support/MobileSync/Backup"}, false, std::nullopt},
        {tr("App updates"), {"/Applications/*.app"}, false, std::nullopt},
        {tr("Caches"), {"~/Library/Caches", "~/.cache"}, true, "cache"},
        {tr("Downloads"), {"~/Downloads"}, false, std::nullopt},
        {tr("Movies"), {"~/Movies"}, false, std::nullopt},
        // The desktop's videos folder, named as the folder is.
        {tr("Videos"), {"~/Videos"}, false, std::nullopt},
        {tr("Trash"), trashPatterns(), false, std::nullopt},
        {tr("App data"), {"~/Library/Application Support", "~/.local/share"}, true, "data"},
        {tr("App containers"),
         {"~/Library/Containers", "~/Library/Group Containers", "~/.var/app", "~/snap",
          "~/.local/share/containers"},
         true,
         "data"},
    };
}

// The pointer leads into the static table of all(), which is never changed or freed while the
// program runs, so it stays valid however long a compiled table is held.
struct CompiledRow {
    const GrowthHotFolder* folder;
    std::vector<Glob> globs;
};

struct Compiled {
    std::string home;
    std::vector<CompiledRow> rows;
};

std::mutex& cacheLock() {
    static std::mutex lock;
    return lock;
}

// Keeps the compiled globs for one home only; asking for another home replaces them. A caller
// still using the old table keeps it alive through its shared pointer. The lock covers the build
// too, so threads that arrive together compile once, and the table is complete before it is put in
// the cache.
std::shared_ptr<const Compiled> compiled(std::string_view home) {
    static std::shared_ptr<const Compiled> cache;
    std::lock_guard guard(cacheLock());
    if (cache && cache->home == home) return cache;
    auto table = std::make_shared<Compiled>();
    table->home = std::string(home);
    for (const auto& row : GrowthHotFolders::all()) {
        CompiledRow compiledRow{&row, {}};
        for (const auto& pattern : row.patterns) compiledRow.globs.emplace_back(pattern, home);
        table->rows.push_back(std::move(compiledRow));
    }
    cache = table;
    return cache;
}

}  // namespace

const std::vector<GrowthHotFolder>& GrowthHotFolders::all() {
    static const std::vector<GrowthHotFolder> table = buildTable();
    return table;
}

std::optional<GrowthHotFolders::Match> GrowthHotFolders::match(std::string_view path, std::string_view home) {
    const std::string canonical = PathSignatures::canonical(path);
    const auto components = Glob::components(canonical);
    const auto ownCase = pathComponents(canonical);
    // The path is split twice, once for matching and once for the text handed back. One depth
    // indexes both lists, so unequal lengths cannot be used. A path without components has no
    // match.
    if (components.empty() || components.size() != ownCase.size()) return std::nullopt;
    const auto table = compiled(home);
    // Starts at the full path and drops one component at a time, so the deepest matching folder
    // wins whatever its weight. For /a/node_modules/b/node_modules/c the inner node_modules at
    // depth 4 is tried before the outer one at depth 2. Depth is unsigned, but the loop stops at 0
    // before it could wrap.
    for (std::size_t depth = components.size(); depth >= 1; --depth) {
        const std::span<const std::string> prefix(components.data(), depth);
        const GrowthHotFolder* best = nullptr;
        std::int64_t bestWeight = 0;
        for (const auto& row : table->rows) {
            for (const auto& glob : row.globs) {
                // The null test accepts the first match whatever its weight. After that only a
                // strictly greater weight replaces it, so a tie keeps the earlier row.
                if (glob.matches(prefix) && (best == nullptr || glob.weight > bestWeight)) {
                    best = row.folder;
                    bestWeight = glob.weight;
                }
            }
        }
        if (best != nullptr) {
            std::string matched;
            // Rebuilt from the components in their own case, so the returned folder is a prefix of
            // the canonical path and not the pattern that matched it.
            for (std::size_t i = 0; i < depth; ++i) matched += "/" + ownCase[i];
            return Match{*best, matched, static_cast<std::int64_t>(depth)};
        }
    }
    return std::nullopt;
}

}  // namespace velmora
