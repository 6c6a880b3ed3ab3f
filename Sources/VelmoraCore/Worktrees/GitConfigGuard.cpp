/*
 * Finds the settings in a repository's git configuration that can make git run a command, and
 * returns their names. `unsafeKeys` queues the configuration files of the given git folders and
 * their submodules, reads them one after another, and adds the files they include to the same
 * queue. Each text goes through `scan`, which joins continued lines, follows the section headers
 * and checks the keys against `commandKeys`. Files or headers that cannot be read, and submodule
 * trees too large to list, are reported as entries of their own in the same list.
 */
#include "Worktrees/GitConfigGuard.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Model/StandardPath.hpp"
#include "Platform/GitFileLimits.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::GitConfigGuard {

namespace {

constexpr int kMaxIncludeDepth = 5;
// Counts the folders listed in one git folder's submodule tree, the `modules` folder itself
// included.
constexpr size_t kSubmoduleDirLimit = 2000;
constexpr int kMaxSubmoduleDepth = 24;

// The code point at `at` and its length in bytes (a bad byte counts as one).
std::pair<UChar32, size_t> codePointAt(const std::string& text, size_t at) {
    UChar32 c = 0;
    int32_t offset = static_cast<int32_t>(at);
    U8_NEXT(text.data(), offset, static_cast<int32_t>(text.size()), c);
    return {c, static_cast<size_t>(offset) - at};
}

// The range 0x0A to 0x0D covers line feed, vertical tab, form feed and carriage return. A CRLF
// pair counts as two breaks, with an empty line between them.
bool isLineBreak(UChar32 c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBlank(UChar32 c) {
    // A malformed byte decodes to a negative value, which must not reach the character type
    // lookup. The tab is named separately because Unicode classes it as a control character, not a
    // space separator.
    return c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR);
}

std::string trimmedChars(const std::string& text, const char* chars) {
    const size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

// Takes off one pair of surrounding quotes. The size check keeps a lone quote from being taken for
// both ends of a pair.
std::string unquoted(const std::string& value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// The base for relative includes: "/a/b/config" gives "/a/b", "/config" gives "/", and a bare
// "config" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

struct Section {
    std::string name;
    std::string subsection;
};

// Reads a header line into the section; false when the header has no end.
// `rest` receives the trimmed text after the closing bracket.
bool readHeader(const std::string& line, Section& section, std::string& rest) {
    const auto end = headerEnd(line);
    if (!end) return false;
    // Leaves out both brackets: `[filter "lfs"]` becomes `filter "lfs"`, which splits at the space
    // into the name filter and the subsection lfs.
    const std::string inner = line.substr(1, *end - 1);
    size_t at = 0;
    while (at < inner.size() && inner[at] == ' ') ++at;
    const size_t space = inner.find(' ', at);
    const std::string first = inner.substr(at, space == std::string::npos ? std::string::npos : space - at);
    const std::string second = space == std::string::npos ? std::string() : inner.substr(space + 1);
    section.name = UnicodeText::lowered(first);
    section.subsection = second.empty() ? std::string() : trimmedChars(second, "\" ");
    // The dotted form carries its subsection in the name: `[filter.lfs]` also ends up as filter
    // and lfs. It is cut from the lowered name, so it is lower case, while a quoted subsection
    // keeps its case.
    if (const auto dot = section.name.find('.'); dot != std::string::npos) {
        section.subsection = section.name.substr(dot + 1);
        section.name.erase(dot);
    }
    rest = trimmedBlanks(line.substr(*end + 1));
    return true;
}

// Checks one key line against the section it stands in, adding to the result's includes or unsafe
// keys. A key without a value is ignored.
void readKeyLine(const std::string& line, const Section& section, ScanResult& result) {
    const auto parts = splitAtEquals(line);
    if (parts.empty()) return;
    const std::string key = UnicodeText::lowered(trimmedBlanks(parts[0]));
    const std::string value = parts.size() > 1 ? unquoted(trimmedBlanks(parts[1])) : std::string();
    if (value.empty()) return;
    // The condition of an `includeif` is not evaluated, so its file is followed whether or not git
    // would apply it.
    if ((section.name == "include" || section.name == "includeif") && key == "path") {
        result.includes.push_back(value);
    }
    const auto keys = commandKeys().find(section.name);
    if (keys == commandKeys().end() || keys->second.count(key) == 0) return;
    // The usual Git LFS commands are let through, but only when the whole value matches and the
    // subsection is lfs.
    if (section.name == "filter" && section.subsection == "lfs" && gitLFSValues().count(value) == 1) return;
    // Builds the full key name: `clean` under `[filter "x"]` is reported as "filter.x.clean", and
    // `editor` under `[core]` as "core.editor".
    std::string entry = section.name;
    if (!section.subsection.empty()) entry += "." + section.subsection;
    result.unsafe.push_back(entry + "." + key);
}

// A path that runs through a plain file names no file either, so both codes count as missing.
bool isMissing(const std::error_code& code) {
    return code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory;
}

// The text of a configuration file, read within the cap; nothing when no
// file is there. A file that exists but cannot be read that way (a FIFO, a
// device, one larger than the cap) sets `unreadable`: its keys are unknown,
// so the repository cannot count as safe. A link is followed to the file it
// names, as git follows it.
std::optional<std::string> readText(const std::string& path, const UnusedFileSystem& fs, bool& unreadable) {
    std::error_code code;
    try {
        return decodeUTF8Replacing(fs.readData(path, GitFileLimits::configFile));
    } catch (const std::filesystem::filesystem_error& error) {
        code = error.code();
    } catch (const std::exception&) {
        unreadable = true;
        return std::nullopt;
    }
    // This is the code a POSIX open gives for a link when told not to follow one. The link is
    // resolved and its target read under the same cap.
    if (code == std::errc::too_many_symbolic_link_levels) {
        const auto target = fs.resolvedPath(path);
        if (!target) return std::nullopt;  // a dangling link names no file
        try {
            return decodeUTF8Replacing(fs.readData(*target, GitFileLimits::configFile));
        } catch (const std::filesystem::filesystem_error& error) {
            code = error.code();
        } catch (const std::exception&) {
            // Stands for a failure without a code of its own, so the check below counts the file
            // as unreadable, not as missing.
            code = std::make_error_code(std::errc::io_error);
        }
    }
    if (!isMissing(code)) unreadable = true;
    return std::nullopt;
}

}  // namespace

// Sections and their keys that can name a program to run. Entries must be lower case, because
// `readKeyLine` lowers the section and key before looking them up.
const std::map<std::string, std::set<std::string>>& commandKeys() {
    static const std::map<std::string, std::set<std::string>> keys = {
        {"filter", {"clean", "smudge", "process"}},
        {"diff", {"textconv", "command", "external"}},
        {"merge", {"driver"}},
        {"gpg", {"program", "defaultkeycommand"}},
        {"core", {"sshcommand", "editor"}},
        {"sequence", {"editor"}},
    };
    return keys;
}

const std::set<std::string>& gitLFSValues() {
    static const std::set<std::string> values = {"git-lfs clean -- %f", "git-lfs smudge -- %f",
                                                 "git-lfs filter-process"};
    return values;
}

const std::set<std::string>& submoduleSkip() {
    static const std::set<std::string> names = {"objects", "refs", "logs",     "hooks",
                                                "info",    "lfs",  "rr-cache", "branches"};
    return names;
}

// Splits the text into lines and joins those that end in a backslash with what follows: "a = b\"
// and "c" become "a = bc".
std::vector<std::string> logicalLines(const std::string& text) {
    std::vector<std::string> physical;
    size_t start = 0, at = 0;
    while (at < text.size()) {
        const auto [c, length] = codePointAt(text, at);
        if (isLineBreak(c)) {
            physical.push_back(text.substr(start, at - start));
            start = at + length;
        }
        at += length;
    }
    // The text after the last break is a line too, so an empty text still gives one empty line.
    physical.push_back(text.substr(start));

    std::vector<std::string> lines;
    std::optional<std::string> pending;
    for (auto& line : physical) {
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            pending = pending.value_or("") + line;
            continue;
        }
        lines.push_back(pending.value_or("") + line);
        pending.reset();
    }
    // A text that ends in a continued line has nothing to join it with, but the line is kept so
    // that its key is still checked.
    if (pending) lines.push_back(*pending);
    return lines;
}

// Finds the closing bracket, passing over those inside quotes: in `[a "x]y"]` it is the one at 8,
// not at 5. The search starts at 1 because the caller has already seen the opening bracket, and a
// backslash takes away the meaning of the next character.
std::optional<size_t> headerEnd(const std::string& line) {
    bool escaped = false, quoted = false;
    for (size_t at = 1; at < line.size(); ++at) {
        const char c = line[at];
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ']' && !quoted) {
            return at;
        }
    }
    return std::nullopt;
}

std::string trimmedBlanks(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        const auto [c, length] = codePointAt(text, start);
        if (!isBlank(c)) break;
        start += length;
    }
    // The end moves up after each character that is not blank, so blanks inside the text stay and
    // trailing ones fall away: "  a b " gives start 2 and end 5, hence "a b". If all is blank,
    // `end` stays at `start` and the result is empty.
    size_t end = start;
    for (size_t at = start; at < text.size();) {
        const auto [c, length] = codePointAt(text, at);
        at += length;
        if (!isBlank(c)) end = at;
    }
    return text.substr(start, end - start);
}

// Splits at the first equals sign that has text before it, so a value may hold more of them:
// "a=b=c" gives "a" and "b=c". "key=" gives one part, and "=" alone gives none.
std::vector<std::string> splitAtEquals(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] != '=') continue;
        if (at > start) {
            parts.push_back(line.substr(start, at - start));
            start = at + 1;
            break;
        }
        start = at + 1;
    }
    if (start < line.size()) parts.push_back(line.substr(start));
    return parts;
}

ScanResult scan(const std::string& text) {
    ScanResult result;
    // Keys before the first header belong to a section without a name, which matches no entry of
    // `commandKeys`.
    Section section;
    for (const auto& physical : logicalLines(text)) {
        const std::string line = trimmedBlanks(physical);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] != '[') {
            readKeyLine(line, section, result);
            continue;
        }
        Section next;
        std::string rest;
        if (!readHeader(line, next, rest)) {
            // The header is reported and the previous section stays in force for the lines after
            // it.
            result.unsafe.emplace_back("unreadable section header");
            continue;
        }
        section = std::move(next);
        // A key may follow the header on the same line, as in `[core] editor = vi`, and is checked
        // under the new section.
        if (rest.empty() || rest[0] == '#' || rest[0] == ';') continue;
        readKeyLine(rest, section, result);
    }
    return result;
}

// Walks the `modules` folder with a stack instead of recursion. No such folder gives an empty
// list, while no value at all means the walk gave up.
std::optional<std::vector<std::string>> submoduleConfigs(const std::string& gitDir,
                                                         const UnusedFileSystem& fs, size_t limit) {
    const std::string modules = gitDir + "/modules";
    if (!fs.isDirectory(modules)) return std::vector<std::string>{};
    std::vector<std::string> found;
    std::vector<std::pair<std::string, int>> stack = {{modules, 0}};
    size_t listed = 0;
    while (!stack.empty()) {
        auto [folder, depth] = std::move(stack.back());
        stack.pop_back();
        // With a limit of 2000, the 2001st folder ends the walk, as does a folder at depth 25.
        // What was found so far is dropped, so a partial list is never taken for a full one.
        if (++listed > limit || depth > kMaxSubmoduleDepth) return std::nullopt;
        std::vector<std::string> names;
        try {
            names = fs.contentsOfDirectory(folder);
        } catch (const std::exception&) {
            names.clear();
        }
        for (const auto& name : names) {
            const std::string path = folder + "/" + name;
            if (name == "config" || name == "config.worktree") {
                if (!fs.isDirectory(path)) found.push_back(path);
            } else if (submoduleSkip().count(name) == 0 && fs.isDirectory(path)) {
                stack.emplace_back(path, depth + 1);
            }
        }
    }
    return found;
}

std::vector<std::string> unsafeKeys(const std::vector<std::string>& gitDirs, const UnusedFileSystem& fs) {
    std::vector<std::string> result;
    std::deque<std::pair<std::string, int>> queue;
    std::set<std::string> dirsSeen;
    for (const auto& gitDir : gitDirs) {
        // The same git folder given twice, or in two spellings that standardize alike, is queued
        // once.
        if (!dirsSeen.insert(StandardPath::standardized(gitDir)).second) continue;
        queue.emplace_back(gitDir + "/config", 0);
        queue.emplace_back(gitDir + "/config.worktree", 0);
        if (auto configs = submoduleConfigs(gitDir, fs, kSubmoduleDirLimit)) {
            for (auto& config : *configs) queue.emplace_back(std::move(config), 0);
        } else {
            // The folder's own two configuration files are already queued and are still checked.
            result.emplace_back("too many submodule git dirs");
        }
    }

    const std::string home = HomeFolder::path();
    std::set<std::string> read;
    while (!queue.empty()) {
        auto [path, depth] = std::move(queue.front());
        queue.pop_front();
        if (depth > kMaxIncludeDepth) continue;
        // Stops files that include each other from going round forever. The standardized path
        // serves as the key here, while the path as written is the one opened.
        if (!read.insert(StandardPath::standardized(path, home)).second) continue;
        // The file is read, and its relative includes found, where git finds
        // them: through the path as written, so a ".." after a linked folder
        // leads where the kernel (and git) take it, not where the text does.
        bool unreadable = false;
        const auto text = readText(path, fs, unreadable);
        if (unreadable) result.emplace_back("unreadable config file");
        if (!text) continue;
        auto found = scan(*text);
        result.insert(result.end(), found.unsafe.begin(), found.unsafe.end());
        for (auto include : found.includes) {
            include = StandardPath::expandingTilde(include, home);
            // Relative to the including file's folder: "../x" in "/r/.git/config" becomes
            // "/r/.git/../x", with the ".." left in place.
            if (include.empty() || include[0] != '/') include = folderOf(path) + "/" + include;
            queue.emplace_back(std::move(include), depth + 1);
        }
    }
    return result;
}

}  // namespace velmora::GitConfigGuard
