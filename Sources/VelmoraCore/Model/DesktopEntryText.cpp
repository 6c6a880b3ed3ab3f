/*
 * Finds one key in a key file by walking its lines once, with a flag that tells whether the
 * current line lies in the desktop entry group. The first line with the key settles the answer,
 * and only its value passes through unescaped().
 */
#include "Model/DesktopEntryText.hpp"

#include "Platform/SpaceTrimming.hpp"

namespace velmora {

namespace {

// The key file's own escapes; an unknown one stays as written.
std::string unescaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept; the test also keeps
        // the ++i below within the text.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                // Both characters are written back, so "a\qb" comes out unchanged.
                out += '\\';
                out += value[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> DesktopEntryText::value(std::string_view text, std::string_view key) {
    bool inEntry = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmingSpaces(text.substr(0, end));
        // A last line without a newline empties the text, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Only the first group that is the desktop entry counts.
            if (inEntry) break;
            // The whole line must match, so a group such as "[Desktop Action new]" is passed over.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        // The first "=" splits the line, so "Exec=env A=b" has the value "env A=b".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || trimmingSpaces(line.substr(0, equals)) != key) continue;
        // Trimmed before unescaping: a "\s" at either edge is meant as a space and must survive.
        std::string found = unescaped(trimmingSpaces(line.substr(equals + 1)));
        // An empty value ends the search; a later line with the same key is not tried.
        if (found.empty()) return std::nullopt;
        return found;
    }
    return std::nullopt;
}

}  // namespace velmora
