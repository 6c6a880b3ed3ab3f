/*
 * Finds the Repeaters by following braces, without parsing QML in full. layoutRepeaters blanks
 * comments and strings with code(), then keeps a stack of the types whose braces are open; at each
 * Repeater it looks up the enclosing object there and asks fixedCount whether the model lets it
 * pass. Blanking keeps the length and the line breaks, so line numbers counted in the blanked text
 * hold for the original. layoutRepeatersUnder does the same for each file of a folder.
 */
#include "LayoutRepeaters.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// Compared with the last part of a type's name, so an import alias such as "L.GridLayout" needs no
// entry of its own.
const std::set<std::string> layoutTypes{"RowLayout", "ColumnLayout", "GridLayout"};

// The dot counts as part of a name, so a qualified type is read in one piece and "other.model:" is
// not taken for the binding "model:".
bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// The text with comments and string literals blanked out (line breaks kept),
// so that braces and names inside them count for nothing.
std::string code(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    while (i < out.size()) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            // A comment that is never closed is blanked up to the end of the text.
            const auto end = out.find("*/", i + 2);
            const auto stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'' || out[i] == '`') {
            const char quote = out[i];
            out[i++] = ' ';
            while (i < out.size() && out[i] != quote) {
                // Blanks the backslash and steps on to the character it escapes, so an escaped
                // quote does not end the string.
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                if (out[i] != '\n') out[i] = ' ';
                ++i;
            }
            if (i < out.size()) out[i++] = ' ';
        } else {
            ++i;
        }
    }
    return out;
}

// The type an object declaration opening at `brace` names ("RowLayout {",
// "Layouts.RowLayout {"), or empty when the brace opens a block or an object
// literal. The type's last part is returned.
std::string declaredType(const std::string& text, std::size_t brace) {
    std::size_t end = brace;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    std::size_t start = end;
    while (start > 0 && identifierChar(text[start - 1])) --start;
    if (start == end) return {};
    std::string name = text.substr(start, end - start);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    // A type starts with a capital letter; a word such as "else" before the brace opens a block
    // and gives an empty name.
    if (name.empty() || std::isupper(static_cast<unsigned char>(name.front())) == 0) return {};
    return name;
}

// Whether the Repeater's body (from its brace) gives it a fixed count as its model.
bool fixedCount(const std::string& text, std::size_t brace) {
    // Depth 1 is the Repeater's own level. A "model:" inside its delegate lies deeper and is
    // passed over.
    int depth = 0;
    for (std::size_t i = brace; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return false;
        if (depth != 1 || text.compare(i, 6, "model:") != 0) continue;
        if (i > 0 && identifierChar(text[i - 1])) continue;
        std::size_t at = i + 6;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        std::size_t digits = at;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0) ++digits;
        // A model that does not start with a digit, such as "rows" or "[1, 2]", is no fixed count.
        // Digits alone are not enough either: "3" up to the line's end passes, but in "3 + n" the
        // scan stops at the plus sign and the answer is false.
        if (digits == at) return false;
        while (digits < text.size() && (text[digits] == ' ' || text[digits] == '\t')) ++digits;
        return digits == text.size() || text[digits] == '\n' || text[digits] == ';' || text[digits] == '}';
    }
    return false;
}

}  // namespace

std::vector<LayoutRepeater> layoutRepeaters(const std::string& text, const std::string& file) {
    const std::string source = code(text);
    std::vector<LayoutRepeater> found;
    // The open braces: the type of each object declaration, empty for blocks.
    std::vector<std::string> open;
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\n') ++line;
        if (source[i] == '}') {
            if (!open.empty()) open.pop_back();
            continue;
        }
        if (source[i] != '{') continue;
        const std::string type = declaredType(source, i);
        if (type == "Repeater") {
            // Searches from the innermost brace outwards and skips the empty entries of blocks, so
            // the parent is the nearest enclosing object.
            const auto parent = std::find_if(open.rbegin(), open.rend(), [](const auto& t) { return !t.empty(); });
            if (parent != open.rend() && layoutTypes.contains(*parent) && !fixedCount(source, i))
                found.push_back({file, line, *parent});
        }
        // Every opening brace is pushed, blocks included, because every closing brace pops one
        // entry; leaving blocks out would shift the parents of all that follows.
        open.push_back(type);
    }
    return found;
}

std::vector<LayoutRepeater> layoutRepeatersUnder(const fs::path& folder) {
    // Directory iteration has no fixed order; the set sorts the paths, so the results come out the
    // same on each run.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".qml") files.insert(entry.path());
    std::vector<LayoutRepeater> found;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        auto inFile = layoutRepeaters(text.str(), path.lexically_relative(folder).generic_string());
        found.insert(found.end(), inFile.begin(), inFile.end());
    }
    return found;
}

}  // namespace velmora::test
