// Comment and trailing-comma stripping, byte by byte: every character that
// matters here is ASCII, and UTF-8 never hides an ASCII byte inside a
// multi-byte sequence, so scalars need not be decoded.
#include "Agents/JSONCText.hpp"

namespace velmora::JSONCText {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string removeTrailingCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') inString = true;
        if (c == ',') {
            std::size_t k = i + 1;
            while (k < text.size() && isBlank(text[k])) ++k;
            if (k < text.size() && (text[k] == '}' || text[k] == ']')) continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const std::size_t end = text.find('\n', i + 2);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            // The search starts after the opening '*', so "/*/" does not close.
            const std::size_t end = text.find("*/", i + 2);
            out += ' ';
            if (end == std::string_view::npos) break;
            i = end + 2;
        } else {
            out += c;
            ++i;
        }
    }
    return removeTrailingCommas(out);
}

}  // namespace velmora::JSONCText
