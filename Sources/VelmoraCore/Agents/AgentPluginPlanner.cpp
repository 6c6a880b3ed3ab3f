// Staging, command lines, installed state and failure lines of the plugin.
#include "Agents/AgentPluginPlanner.hpp"

#include <cerrno>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "Agents/AgentPluginStageError.hpp"
#include "Model/JSONText.hpp"
#include "Model/L10n.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

using Kind = ConfigFileSystem::EntryKind;

// For a staged file whose source reports no permission bits.
constexpr unsigned kDefaultFileMode = 0644;

// Builds the keys of the copied set: "" and "a" give "a", "a" and "b" give "a/b". stageFolder and
// removeStale must form them alike, or staged files would be taken for stale ones.
std::string joined(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

// Turns an absent result into the same exception type that a failed file operation raises, so
// callers of stage meet one kind of error for both.
[[noreturn]] void throwMissing(const char* what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
}

// The lines of a command's output: split at every kind of line break, each
// trimmed of spaces and tabs, empty ones dropped.
std::vector<std::string> outputLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    // Closes the current line. A blank line leaves nothing after trimming and is dropped, so
    // "\r\n" needs no special case: the "\n" merely ends an empty line. "  ok \r\n\r\nfailed"
    // gives "ok" and "failed".
    const auto finish = [&] {
        const auto first = current.find_first_not_of(" \t");
        if (first != std::string::npos) {
            lines.push_back(current.substr(first, current.find_last_not_of(" \t") - first + 1));
        }
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            finish();
        } else if (text.substr(i).starts_with("\xC2\x85")) {  // NEL
            finish();
            // The loop's own increment steps over one byte, so the skip is one less than the
            // length of the separator: 1 for two bytes here, 2 for three bytes below.
            i += 1;
        } else if (text.substr(i).starts_with("\xE2\x80\xA8") || text.substr(i).starts_with("\xE2\x80\xA9")) {
            finish();  // line and paragraph separators
            i += 2;
        } else {
            current.push_back(c);
        }
    }
    // The last line may have no line break after it.
    finish();
    return lines;
}

// One sign is allowed, but a sign alone is not a number. The digits are checked and never
// converted, so their count has no limit.
bool isDecimalInteger(std::string_view text) {
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "file:12:message", as compilers and script runtimes point at a source line:
// at most three non-empty pieces split at ":", a number second, no blank first.
bool isLocationLine(std::string_view line) {
    // "run.js:12:5: boom" gives "run.js", "12" and "5: boom" and counts as a location. "error: 12:
    // bad" does not, because its second piece is " 12" with a blank.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] != ':') {
            ++at;
            continue;
        }
        const bool appended = at > start;
        // Empty pieces are skipped and not counted, so "a::12:text" still splits into "a", "12"
        // and "text".
        if (appended) pieces.push_back(line.substr(start, at - start));
        start = ++at;
        // After two pieces the rest is kept whole, so colons inside the message do not make a
        // fourth piece.
        if (appended && pieces.size() == 2) break;
    }
    if (start < line.size()) pieces.push_back(line.substr(start));
    return pieces.size() == 3 && isDecimalInteger(pieces[1]) && pieces[0].find(' ') == std::string_view::npos;
}

bool saysNotFound(const std::vector<std::string>& lines, const std::string& c) {
    const std::string endings[] = {
        "command not found: " + c,                                       // zsh
        c + ": command not found",                                       // bash
        c + ": No such file or directory",                               // a missing program named by path
        c + ": not found",                                               // dash, Debian's /bin/sh
        "\xE2\x80\x98" + c + "\xE2\x80\x99: No such file or directory",  // GNU env, in a UTF-8 locale
        "'" + c + "': No such file or directory",                        // GNU env, in the C locale
    };
    for (const auto& line : lines) {
        for (const auto& ending : endings) {
            if (line.ends_with(ending)) return true;
        }
    }
    return false;
}

// Changes A to Z alone, whatever the locale. The bytes of longer UTF-8 characters lie outside that
// range and stay intact.
std::string asciiLowercase(std::string text) {
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::filesystem::path AgentPluginPlanner::stagedRoot() const {
    return environment.home / ".velmora/integrations" / std::string(sourceFolderName);
}

// Points the tool at the folders under this environment's home, the ones isInstalled reads. The
// trailing blank lets the result be put straight before the program word, and an empty result
// leaves the line unchanged.
std::string AgentPluginPlanner::environmentPrefix(AgentPluginTool tool) const {
    if (!isolated) return {};
    if (tool == AgentPluginTool::claudeCode) {
        return "env CLAUDE_CONFIG_DIR=" + ShellCommand::quote((environment.home / ".claude").string()) + " ";
    }
    return "env CODEX_HOME=" + ShellCommand::quote((environment.home / ".codex").string()) + " ";
}

// A path from detection is quoted for the shell; without one the bare name is left to the shell's
// PATH.
std::string AgentPluginPlanner::programWord(AgentPluginTool tool) const {
    const auto found = programs.find(tool);
    if (found == programs.end()) return std::string(AgentPluginTools::commandName(tool));
    return ShellCommand::quote(found->second.string());
}

// The marketplace has to be known before a plugin can be installed from it, hence "&&": the second
// step does not run if the first fails. The prefix is repeated because env applies to a single
// command. The line names the staged folder, so stage must have filled it before the line is run.
ShellCommand AgentPluginPlanner::install(AgentPluginTool tool) const {
    const std::string p = environmentPrefix(tool);
    const std::string root = ShellCommand::quote(stagedRoot().string());
    const std::string id(pluginID);
    const auto line = [&](const std::string& c) {
        return tool == AgentPluginTool::claudeCode
                   ? p + c + " plugin marketplace add " + root + " && " + p + c + " plugin install " + id +
                         " --scope user"
                   : p + c + " plugin marketplace add " + root + " && " + p + c + " plugin add " + id;
    };
    // The shown and the run line come from the same lambda and can differ only in the program
    // word.
    return ShellCommand{line(std::string(AgentPluginTools::commandName(tool))), line(programWord(tool))};
}

// The steps are joined with ";", so the marketplace is removed even when the plugin was already
// gone and its removal failed. The status of the whole line is that of the second step.
ShellCommand AgentPluginPlanner::remove(AgentPluginTool tool) const {
    const std::string p = environmentPrefix(tool);
    const std::string id(pluginID);
    const std::string market(marketplaceName);
    const auto line = [&](const std::string& c) {
        return tool == AgentPluginTool::claudeCode
                   ? p + c + " plugin uninstall " + id + " --scope user; " + p + c + " plugin marketplace remove " +
                         market
                   : p + c + " plugin remove " + id + "; " + p + c + " plugin marketplace remove " + market;
    };
    return ShellCommand{line(std::string(AgentPluginTools::commandName(tool))), line(programWord(tool))};
}

// Replaces the command of the "velmora" entry and keeps the other values. The text is written anew
// from the parsed document, so layout and key order may differ from the source. A document without
// that entry is refused, as there would be no command to set.
std::string AgentPluginPlanner::rewrittenMCPConfig(std::string_view bytes) const {
    nlohmann::json document = nlohmann::json::parse(bytes);  // a parse error is passed on
    if (!document.is_object()) throw AgentPluginStageError();
    const auto servers = document.find("mcpServers");
    if (servers == document.end() || !servers->is_object()) throw AgentPluginStageError();
    const auto entry = servers->find("velmora");
    if (entry == servers->end() || !entry->is_object()) throw AgentPluginStageError();
    (*entry)["command"] = mcpCommand;
    return JSONText::pretty(document);
}

// Makes the staged folder mirror the source and tells whether a file was written or removed. The
// manifest is checked first, so a wrong source folder fails before the staged one is created.
bool AgentPluginPlanner::stage(const std::filesystem::path& source,
                               const ConfigFileSystem& fileSystem) const {
    if (!fileSystem.fileExists(source / std::string(marketplaceManifest))) throw AgentPluginStageError();
    const auto root = stagedRoot();
    fileSystem.createDirectories(root, VelmoraPaths::privateDirectoryMode);
    if (!fileSystem.names(source)) throw AgentPluginStageError();

    std::set<std::string> copied;
    bool changed = false;
    stageFolder(source, {}, fileSystem, copied, changed);
    // Stale files go last, when the copied set is complete. If copying throws, this step is not
    // reached and nothing has been removed.
    if (fileSystem.names(root)) removeStale(root, {}, fileSystem, copied, changed);
    return changed;
}

void AgentPluginPlanner::stageFolder(const std::filesystem::path& folder, const std::string& relative,
                                     const ConfigFileSystem& fileSystem, std::set<std::string>& copied,
                                     bool& changed) const {
    const auto names = fileSystem.names(folder);
    if (!names) return;  // a folder that cannot be listed is passed over
    for (const auto& name : *names) {
        const auto path = folder / name;
        const std::string relativePath = joined(relative, name);
        const auto kind = fileSystem.entryKind(path);
        // A listed entry with no kind stops the staging with an error, rather than leaving a
        // partial plugin that looks complete.
        if (!kind) throwMissing("cannot read the plugin file", path);
        if (*kind == Kind::directory) {
            stageFolder(path, relativePath, fileSystem, copied, changed);
            continue;
        }
        if (*kind != Kind::regularFile) continue;  // links and devices are never copied

        auto bytes = fileSystem.contents(path);
        if (!bytes) throwMissing("cannot read the plugin file", path);
        // Rewriting comes before the comparison below, so an unchanged source and command match
        // the staged text and the file is not written again.
        if (relativePath.ends_with(".mcp.json")) bytes = rewrittenMCPConfig(*bytes);
        // Recorded before the comparison, whose "continue" would otherwise skip it and let
        // removeStale delete an up-to-date file.
        copied.insert(relativePath);

        const auto target = stagedRoot() / relativePath;
        // Only a regular file can count as up to date; a link in its place is not read through.
        // The bytes alone decide, and permissions are not compared.
        if (fileSystem.entryKind(target) == Kind::regularFile) {
            try {
                if (fileSystem.contents(target) == bytes) continue;
            } catch (const std::filesystem::filesystem_error&) {
                // unreadable: written anew below
            }
        }
        fileSystem.createDirectories(target.parent_path());
        const unsigned mode = fileSystem.permissionBits(path).value_or(kDefaultFileMode);
        fileSystem.writeAtomically(*bytes, target, mode);
        changed = true;
    }
}

// Walks the staged tree and removes regular files whose relative path was not copied in this run.
// Links, devices and entries whose kind cannot be told match neither branch and stay.
void AgentPluginPlanner::removeStale(const std::filesystem::path& folder, const std::string& relative,
                                     const ConfigFileSystem& fileSystem, const std::set<std::string>& copied,
                                     bool& changed) const {
    const auto names = fileSystem.names(folder);
    if (!names) return;
    for (const auto& name : *names) {
        const auto path = folder / name;
        const std::string relativePath = joined(relative, name);
        const auto kind = fileSystem.entryKind(path);
        if (kind == Kind::directory) {
            removeStale(path, relativePath, fileSystem, copied, changed);
        } else if (kind == Kind::regularFile && !copied.contains(relativePath)) {
            // Folders stay; a file that cannot be removed is left in place.
            if (fileSystem.removeFile(path)) changed = true;
        }
    }
}

// Answers from the tool's own records without running it. A record that is absent, unreadable or
// malformed counts as not installed, so the question itself never fails on a damaged file.
bool AgentPluginPlanner::isInstalled(AgentPluginTool tool, const ConfigFileSystem& fileSystem) const {
    std::optional<std::string> data;
    try {
        data = fileSystem.contents(tool == AgentPluginTool::claudeCode
                                       ? environment.home / ".claude/plugins/installed_plugins.json"
                                       : environment.home / ".codex/config.toml");
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
    if (!data) return false;
    // The Codex configuration is searched for the table header as text rather than parsed, so
    // errors elsewhere in the TOML do not matter.
    if (tool == AgentPluginTool::codex) {
        const std::string header = "[plugins.\"" + std::string(pluginID) + "\"]";
        return decodeUTF8Replacing(*data).find(header) != std::string::npos;
    }
    // With exceptions turned off, a parse error gives a discarded value, which the next test
    // catches.
    const auto document = nlohmann::json::parse(*data, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return false;
    const auto plugins = document.find("plugins");
    if (plugins == document.end() || !plugins->is_object()) return false;
    const auto entry = plugins->find(std::string(pluginID));
    // An entry with an empty list names no installation and counts as not installed.
    return entry != plugins->end() && entry->is_array() && !entry->empty();
}

std::string AgentPluginPlanner::failureLine(const LoginShell::Output& output, AgentPluginTool tool,
                                            bool removing) {
    const std::string c(AgentPluginTools::commandName(tool));
    if (output.timedOut) return L10n::tr("{} took too long and was stopped", c);
    // The added line break keeps the last line of stderr from running into the first line of
    // stdout. With stdout second, its last line is the fallback chosen below when it has one.
    auto lines = outputLines(output.stderr + "\n" + output.stdout);
    // This test must come before location lines are dropped: "zsh:1: command not found: claude"
    // has the shape of one and would be lost. Status 127 is the shell's sign for a missing
    // command, but it is trusted just when there is no output that says more.
    if (saysNotFound(lines, c) || (lines.empty() && output.status == 127)) {
        return L10n::tr("Could not find the {} command", c);
    }
    std::erase_if(lines, [](const std::string& line) { return isLocationLine(line); });
    if (lines.empty()) {
        return removing ? L10n::tr("{} could not remove the plugin", c)
                        : L10n::tr("{} could not install the plugin", c);
    }

    std::string chosen = lines.back();
    // Searches from the end, so the latest line that sounds like a failure wins over the plain
    // last line: "Error: no access" followed by "Done" gives the first. The blank in "not " lets
    // "cannot open" match but not "note" or "nothing".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string lower = asciiLowercase(*it);
        if (lower.find("error") != std::string::npos || lower.find("failed") != std::string::npos ||
            lower.find("\xE2\x9C\x98") != std::string::npos || lower.find("not ") != std::string::npos) {
            chosen = *it;
            break;
        }
    }
    // Lengths are in characters, not bytes, so a cut does not split a UTF-8 sequence. The three
    // dots count towards the limit: with a limit of 100, 97 characters are kept.
    if (PromptFormat::characterCount(chosen) > maxLineLength) {
        return PromptFormat::prefix(chosen, maxLineLength - 3) + "...";
    }
    return chosen;
}

}  // namespace velmora
