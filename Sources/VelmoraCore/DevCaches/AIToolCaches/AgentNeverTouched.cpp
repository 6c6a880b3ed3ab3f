/*
 * Answers from fixed tables which agent owns a path and which of its files are protected. The
 * folders come from the detectors themselves, so an environment override moves detection and
 * protection together. roots feeds owner, which explainLine turns into a sentence through line and
 * labels; patterns feeds covers. The two paths are independent: a file can be covered for an agent
 * without lying in one of its roots. Names outside detectorNames get empty results.
 */
#include "DevCaches/AIToolCaches/AgentNeverTouched.hpp"

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/AIToolCaches/CodexDetector.hpp"
#include "DevCaches/AIToolCaches/CursorDetector.hpp"
#include "DevCaches/AIToolCaches/GeminiCLIDetector.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "PathSignatures/Glob.hpp"
#include "PathSignatures/PathSignatures.hpp"

namespace velmora::AgentNeverTouched {

namespace {

using AgentFiles::join;

// Builds a short-lived detector to ask for its folder. The retention of 30 days has no effect
// here, because claudeFolder reads nothing but the environment.
std::string claudeFolder(const DetectorEnvironment& env) {
    return ClaudeCodeDetector(env, 30).claudeFolder();
}
std::string claudeTemp(const DetectorEnvironment& env) {
    return ClaudeCodeDetector(env, 30).claudeTemp();
}
std::string codexFolder(const DetectorEnvironment& env) {
    return CodexDetector(env, 30, 20, 0).codexFolder();
}
std::string geminiFolder(const DetectorEnvironment& env) {
    return GeminiCLIDetector(env, 30).geminiFolder();
}

// The editor's application folder at the environment table's place; empty
// where it has none.
std::string support(const DetectorEnvironment& env, CursorDetector::Editor editor) {
    return CursorDetector(editor, env).base();
}

void under(std::vector<std::string>& out, const std::string& base,
           std::initializer_list<const char*> relative) {
    for (const char* pattern : relative) out.push_back(base + "/" + pattern);
}

void editorPatterns(std::vector<std::string>& out, const std::string& supportFolder,
                    const std::string& dotFolder) {
    // An empty application folder must be skipped, since under would otherwise build patterns such
    // as "/User/settings.json" at the root of the disk.
    if (!supportFolder.empty())
        under(out, supportFolder,
              {"User/globalStorage/state.vscdb", "User/globalStorage/state.vscdb-wal",
               "User/globalStorage/state.vscdb-shm", "User/globalStorage/storage.json", "User/settings.json",
               "User/keybindings.json", "User/snippets", "User/profiles", "User/History", "User/mcp.json"});
    under(out, dotFolder, {"extensions", "mcp.json", "argv.json", "rules"});
}

// An editor's application folder (where it has one) and its dot-folder.
std::vector<std::string> editorRoots(const DetectorEnvironment& env, CursorDetector::Editor editor,
                                     const char* dotFolder) {
    std::vector<std::string> result;
    if (auto folder = support(env, editor); !folder.empty()) result.push_back(std::move(folder));
    result.push_back(join(env.home, dotFolder));
    return result;
}

}  // namespace

const std::vector<std::string>& detectorNames() {
    // Built once on first use, so the returned reference stays valid for callers that keep it.
    // Adding a name here also needs branches in roots, patterns and labels, which compare the same
    // text.
    static const std::vector<std::string> names{"ClaudeCode", "Codex", "Cursor", "VSCode", "GeminiCLI"};
    return names;
}

std::vector<std::string> roots(const std::string& name, const DetectorEnvironment& env) {
    if (name == "ClaudeCode") {
        std::vector<std::string> result;
        const std::string folder = claudeFolder(env);
        // A config folder judged too broad is not claimed, because owner tests by prefix and would
        // assign everything below it to this agent. patterns still uses the folder, so protection
        // does not shrink with ownership.
        if (!DetectorUtil::isTooBroadRoot(folder, env.home, true)) result.push_back(folder);
        result.push_back(claudeTemp(env));
        // The log folder exists as a root only where the path rules name a place for it.
        if (auto logs = ClaudeCodeDetector(env, 30).mcpLogFolder()) result.push_back(std::move(*logs));
        return result;
    }
    if (name == "Codex") return {codexFolder(env)};
    if (name == "Cursor") return editorRoots(env, CursorDetector::Editor::cursor, ".cursor");
    if (name == "VSCode") return editorRoots(env, CursorDetector::Editor::vsCode, ".vscode");
    if (name == "GeminiCLI") return {geminiFolder(env)};
    return {};
}

std::vector<std::string> patterns(const std::string& name, const DetectorEnvironment& env) {
    std::vector<std::string> out;
    if (name == "ClaudeCode") {
        under(out, claudeFolder(env),
              {"**/CLAUDE.md", "**/CLAUDE.local.md", "settings.json", "settings.local.json", "settings*.json",
               "plugins", "skills", "agents", "commands", "hooks", "output-styles", ".credentials.json",
               "history.jsonl", "keybindings.json", "projects/*/memory", "sessions"});
        // These two sit beside the default config folder, directly in the home folder. They are
        // protected although roots does not list the home folder, so owner may name nobody for
        // them.
        under(out, env.home, {".claude.json", ".claude.json.backup"});
        // The two patterns find a scratchpad one or two levels below the temporary folder.
        under(out, claudeTemp(env), {"*/scratchpad", "*/*/scratchpad"});
    } else if (name == "Codex") {
        under(out, codexFolder(env),
              {"config.toml", "auth.json", "**/AGENTS.md", "AGENTS.override.md", "history.jsonl",
               "session_index.jsonl", "state_*.sqlite*", "goals_*.sqlite*", "memories_*.sqlite*",
               "queue_*.sqlite*", "thread_history_*.sqlite*", "sqlite", "memories", "skills", "rules",
               "plugins", "worktrees", "version.json", "installation_id"});
    } else if (name == "Cursor") {
        editorPatterns(out, support(env, CursorDetector::Editor::cursor), join(env.home, ".cursor"));
    } else if (name == "VSCode") {
        editorPatterns(out, support(env, CursorDetector::Editor::vsCode), join(env.home, ".vscode"));
    } else if (name == "GeminiCLI") {
        under(out, geminiFolder(env),
              {"settings.json", "oauth_creds.json", "google_accounts.json", "installation_id", "state.json",
               "projects.json", "trustedFolders.json", "**/GEMINI.md", "extensions", "commands", "skills",
               "history", "antigravity", "tmp/bin"});
    }
    return out;
}

bool covers(const std::string& path, const std::string& detectorName, const DetectorEnvironment& env) {
    std::vector<Glob> globs;
    // The patterns are rebuilt and parsed on each call, so a caller checking many paths pays for
    // this every time.
    for (const auto& pattern : patterns(detectorName, env)) globs.emplace_back(pattern, env.home);
    const auto components = Glob::components(PathSignatures::canonical(path));
    // Tries the full path first and then each shorter ancestor, which is how a match on a folder
    // protects its contents: for "/h/.claude/skills/a/b.md" the pattern ending in "skills" matches
    // once two components are dropped. Stopping at 1 keeps the unsigned counter from wrapping, and
    // a path without components is not covered.
    for (size_t k = components.size(); k >= 1; --k) {
        const std::span<const std::string> prefix(components.data(), k);
        for (const auto& glob : globs) {
            if (glob.matches(prefix)) return true;
        }
    }
    return false;
}

std::optional<std::string> owner(const std::string& path, const DetectorEnvironment& env) {
    const std::string p = PathSignatures::canonical(path);
    for (const auto& name : detectorNames()) {
        for (const auto& root : roots(name, env)) {
            const std::string r = PathSignatures::canonical(root);
            // The added slash stops a sibling with the same beginning from matching:
            // "/h/.claude-old" does not start with "/h/.claude/". A root that already ends in a
            // slash is left alone, as "//" would match nothing below it.
            const std::string inside = r.ends_with('/') ? r : r + "/";
            if (p == r || p.starts_with(inside)) return name;
        }
    }
    return std::nullopt;
}

std::vector<std::string> labels(const std::string& name) {
    // These texts are written by hand and not derived from patterns, so both need updating
    // together. Some describe rules with no pattern at all: the newest session is spared by
    // ClaudeCodeDetector::transcriptRow, which compares dates.
    if (name == "ClaudeCode")
        return {"CLAUDE.md files",
                "memory",
                "settings",
                "plugins",
                "skills",
                "agents",
                "commands",
                "hooks",
                "sign-in",
                "prompt history",
                "the newest session in each project",
                "scratchpads",
                "output of running sessions"};
    if (name == "Codex")
        return {"config.toml",
                "auth.json",
                "AGENTS.md",
                "prompt history",
                "state databases",
                "memories",
                "skills",
                "rules",
                "plugins",
                "worktrees",
                "the 20 newest sessions",
                "running subagents"};
    if (name == "Cursor" || name == "VSCode")
        return {"the live state.vscdb",
                "extensions",
                "settings",
                "keybindings",
                "snippets",
                "profiles",
                "local file history",
                "state of workspaces that still exist"};
    if (name == "GeminiCLI")
        return {"settings",
                "sign-in",
                "GEMINI.md files",
                "extensions",
                "commands",
                "skills",
                "the newest chat in each project",
                "Gemini's own tools in tmp/bin"};
    return {};
}

std::optional<std::string> line(const std::string& name) {
    const auto list = labels(name);
    // An unknown name has no labels, and stopping here avoids a sentence that lists nothing.
    if (list.empty()) return std::nullopt;
    std::string text = "Never touched: ";
    // The separator goes before each label but the first, giving "Never touched: settings,
    // skills."
    for (size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "" : ", ") + list[i];
    return text + ".";
}

std::optional<std::string> explainLine(const std::string& path, const DetectorEnvironment& env) {
    const auto name = owner(path, env);
    if (!name) return std::nullopt;
    return line(*name);
}

}  // namespace velmora::AgentNeverTouched
