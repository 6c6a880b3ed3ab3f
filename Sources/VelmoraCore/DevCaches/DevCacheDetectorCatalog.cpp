/*
 * Holds the texts shown for the detectors in one table and answers lookups by detector name.
 * info() does the lookup, and displayName() and popoverParagraphs() build on it; a name without an
 * entry gets a plain fallback and no error. Availability depends on the platform rules for Xcode
 * alone, and knownNames() uses it to filter the table's keys.
 */
#include "DevCaches/DevCacheDetectorCatalog.hpp"

#include <algorithm>
#include <map>

#include "DevCaches/AIToolCaches/AgentNeverTouched.hpp"

namespace velmora {

namespace {

using Entries = std::map<std::string, DevCacheDetectorInfo, std::less<>>;

// Built on the first call and unchanged afterwards, so references into it stay valid for the rest
// of the run. The key is the name a detector returns from name(), such as "Node", while the first
// field is the text to show: "Cargo+Go" is shown as "Cargo and Go". A changed key no longer
// matches its detector, and the lookup then ends in the fallback.
const Entries& entries() {
    // The day and count limits in these summaries are text only; changing one here changes nothing
    // that a detector does.
    static const Entries table = {
        {"Docker",
         {"Docker", "shippingbox", {"com.docker.docker"},
          "Docker Desktop's disk image. While Docker runs, its unused images, stopped containers, unused volumes "
          "and build cache, each cleaned with its own prune. Never moved to the Trash."}},
        {"Xcode",
         {"Xcode", "hammer", {"com.apple.dt.Xcode"},
          "Build products, device support files, archives and simulators."}},
        {"Node", {"Node", "curlybraces", {}, "npm, Yarn and pnpm package caches. Packages download again when needed."}},
        {"Homebrew",
         {"Homebrew", "mug", {}, "Downloaded bottles and source archives. Cleaned with brew cleanup."}},
        {"Cargo+Go", {"Cargo and Go", "gearshape.2", {}, "Rust crate registry and Go module caches."}},
        {"Gradle+Maven", {"Gradle and Maven", "cube", {}, "JVM dependency caches and Gradle daemons."}},
        {"IDECache",
         {"IDE caches", "chevron.left.forwardslash.chevron.right", {},
          "JetBrains and VS Code caches. The editors rebuild them."}},
        {"ClaudeCode",
         {"Claude Code", "sparkles", {"com.anthropic.claudefordesktop"},
          "Old transcripts, logs, file history, VM bundles and task output. Transcripts older than 30 days (the "
          "newest in each project stays), debug logs, MCP logs older than 7 days, and task output of finished "
          "sessions in /private/tmp."}},
        {"Codex",
         {"Codex", "terminal", {"com.openai.codex"},
          "Old sessions, archives and logs. Sessions and archived sessions older than 30 days (the 20 newest of "
          "each stay), finished subagent sessions, old logs, and an oversized log database while Codex is "
          "closed."}},
        {"Cursor",
         {"Cursor", "cursorarrow.rays", {"com.todesktop.230313mzl4w4u92"},
          "Editor caches and leftovers. While Cursor is closed, also the global state backup, snapshot packs, "
          "and state for workspaces whose folder is gone."}},
        {"VSCode",
         {"VS Code", "chevron.left.forwardslash.chevron.right", {"com.microsoft.VSCode"},
          "The global state backup while VS Code is closed, state for workspaces whose folder is gone, and the "
          "GPU cache."}},
        {"Ollama",
         {"Ollama", "cpu", {"com.electron.ollama"},
          "Local models, removed with ollama rm. Layers shared between models are counted once. Unreferenced "
          "blobs are listed only while Ollama is closed."}},
        {"HuggingFace",
         {"Hugging Face", "face.smiling", {},
          "Hub models and datasets, including MLX models. Old revisions are listed apart from the current one; "
          "blobs a kept revision uses are never removed."}},
        {"LMStudio",
         {"LM Studio", "cpu", {"ai.elementlabs.lmstudio"},
          "Downloaded models, one row per model, and LM Studio's app cache."}},
        {"GeminiCLI",
         {"Gemini CLI", "sparkle", {},
          "Old chats, logs and checkpoints. Per project in ~/.gemini/tmp, older than 30 days; the newest chat of "
          "each project stays."}},
        {"DockerModels",
         {"Docker models", "cube.box", {"com.docker.docker"},
          "Docker Model Runner's local models. Removed with docker model rm; blobs shared between models are "
          "counted once."}},
    };
    return table;
}

}  // namespace

DevCacheDetectorInfo DevCacheDetectorCatalog::info(std::string_view name) {
    const auto& table = entries();
    // The map's std::less<> lets find() take the string_view without building a string. The match
    // is exact, so "node" doesn't find "Node".
    if (const auto it = table.find(name); it != table.end()) return it->second;
    // An unknown "Foo" comes back with "Foo" as its display name and an empty summary, which
    // popoverParagraphs() leaves out.
    return {std::string(name), "shippingbox", {}, ""};
}

std::string DevCacheDetectorCatalog::displayName(std::string_view name) {
    return info(name).displayName;
}

// The name isn't checked against the table, so an unknown one counts as available.
bool DevCacheDetectorCatalog::isAvailable(std::string_view name, const PlatformPathRules& rules) {
    if (name != "Xcode") return true;
    const auto& places = rules.tools.xcode;
    // One place that is set is enough; a table that is empty or holds only unset places makes
    // Xcode unavailable.
    return std::any_of(places.begin(), places.end(), [](const auto& place) { return place.has_value(); });
}

// Returns the keys, sorted as keys and not by the text shown; displayName() turns each into that
// text.
std::vector<std::string> DevCacheDetectorCatalog::knownNames(const PlatformPathRules& rules) {
    std::vector<std::string> names;
    for (const auto& [name, info] : entries()) {  // the map keeps them sorted
        if (isAvailable(name, rules)) names.push_back(name);
    }
    return names;
}

// Gives at most two paragraphs, the summary before the AgentNeverTouched line. An absent line and
// an empty one are treated alike, so no blank paragraph is returned and the list may be empty.
std::vector<std::string> DevCacheDetectorCatalog::popoverParagraphs(std::string_view name) {
    std::vector<std::string> paragraphs;
    if (auto summary = info(name).summary; !summary.empty()) paragraphs.push_back(std::move(summary));
    if (auto never = AgentNeverTouched::line(std::string(name)); never && !never->empty())
        paragraphs.push_back(std::move(*never));
    return paragraphs;
}

}  // namespace velmora
