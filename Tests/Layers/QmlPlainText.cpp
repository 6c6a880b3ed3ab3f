#include "QmlPlainText.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

const std::set<std::string> textTypes{"Text", "Label", "TextEdit", "TextArea"};

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with comments blanked and every string literal's contents
// replaced by spaces (its quotes kept), so that braces, names and colons
// inside either are not read as code; line breaks stay where they were.
std::string code(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            const auto end = out.find("*/", i + 2);
            const auto stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i) {
                if (out[i] != '\n') out[i] = ' ';
            }
            --i;
        } else if (c == '"' || c == '\'' || c == '`') {
            for (++i; i < out.size() && out[i] != c; ++i) {
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                if (out[i] != '\n') out[i] = ' ';
            }
        }
    }
    return out;
}

int lineAt(const std::string& text, std::size_t at) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The offset just past the brace that closes the one at `open`.
std::size_t blockEnd(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}' && --depth == 0) return i + 1;
    }
    return code.size();
}

// The block's own bindings: its text with every nested block, bracket and
// parenthesis blanked but the outermost braces.
std::string ownLevel(const std::string& code, std::size_t open, std::size_t end) {
    std::string out;
    int depth = 0;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        const char c = code[i];
        if (c == '{' || c == '[' || c == '(') ++depth;
        out += depth == 0 ? c : (c == '\n' ? '\n' : ' ');
        if (c == '}' || c == ']' || c == ')') --depth;
    }
    return out;
}

// Where the binding `name:` of a block's own level starts its value, or npos.
std::size_t bindingValue(const std::string& level, const std::string& name) {
    for (auto at = level.find(name); at != std::string::npos; at = level.find(name, at + 1)) {
        if (at > 0 && (isNameCharacter(level[at - 1]) || level[at - 1] == '.')) continue;
        auto colon = at + name.size();
        while (colon < level.size() && (level[colon] == ' ' || level[colon] == '\t')) ++colon;
        if (colon < level.size() && level[colon] == ':') return colon + 1;
    }
    return std::string::npos;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n;");
    return text.substr(begin, end - begin + 1);
}

// Whether a `text:` value (from the original file) is a fixed string of the
// file: one literal, alone or as the only argument of qsTr.
bool isFixedString(std::string value) {
    value = trimmed(value);
    if (value.starts_with("qsTr(") && value.ends_with(")"))
        value = trimmed(value.substr(5, value.size() - 6));
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
        value.back() != value.front()) {
        return false;
    }
    // One literal: no quote of its kind inside but escaped ones.
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\')
            ++i;
        else if (value[i] == value.front())
            return false;
    }
    return true;
}

// The value of the binding starting at `at` of the original text: up to the
// end of its line, a ";" on it or the end of its block at `limit`.
std::string valueText(const std::string& original, const std::string& codeText, std::size_t at,
                      std::size_t limit) {
    const auto end = std::min(codeText.find_first_of("\n;", at), limit);
    return original.substr(at, end - at);
}

}  // namespace

std::vector<QmlTextProblem> checkQmlPlainText(const std::string& file, const std::string& text) {
    const std::string source = code(text);
    std::vector<QmlTextProblem> problems;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (!std::isupper(static_cast<unsigned char>(source[i])) ||
            (i > 0 && (isNameCharacter(source[i - 1]) || source[i - 1] == '.'))) {
            continue;
        }
        std::size_t end = i;
        while (end < source.size() && isNameCharacter(source[end])) ++end;
        const std::string type = source.substr(i, end - i);
        std::size_t open = end;
        while (open < source.size() && std::isspace(static_cast<unsigned char>(source[open]))) ++open;
        if (open >= source.size() || source[open] != '{') {
            i = end;
            continue;
        }
        const int line = lineAt(text, i);
        if (type == "ToolTip") {
            problems.push_back(
                {file, line, "a ToolTip of its own: use the attached ToolTip, whose label shows plain text"});
        } else if (textTypes.contains(type)) {
            const std::size_t close = blockEnd(source, open);
            const std::string level = ownLevel(source, open, close);
            if (bindingValue(level, "textFormat") == std::string::npos) {
                const auto value = bindingValue(level, "text");
                const bool fixed = value != std::string::npos &&
                                   isFixedString(valueText(text, source, open + 1 + value, close - 1));
                if (!fixed) {
                    problems.push_back({file, line,
                                        type + " without textFormat: its text would be read as markup when "
                                               "it looks like some (set textFormat: Text.PlainText)"});
                }
            }
        }
        i = end;
    }
    return problems;
}

std::vector<QmlTextProblem> checkQmlPlainTextUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".qml") {
            files.insert(entry.path().lexically_relative(folder).generic_string());
        }
    }
    std::vector<QmlTextProblem> problems;
    for (const auto& file : files) {
        std::ifstream in(folder / file);
        std::stringstream text;
        text << in.rdbuf();
        auto found = checkQmlPlainText(file, text.str());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace velmora::test
