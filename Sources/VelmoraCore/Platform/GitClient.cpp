#include "Platform/GitClient.hpp"

namespace velmora {

namespace {

// Unicode white space and line ends, as UTF-8: the ASCII ones, U+0085,
// U+00A0 and the blanks and separators of U+1680, U+2000–U+200A,
// U+2028/9, U+202F, U+205F and U+3000.
size_t whiteLengthAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c == 0xC2 && at + 1 < text.size() && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
    if (at + 2 >= text.size()) return 0;
    const unsigned b1 = byte(at + 1), b2 = byte(at + 2);
    if (c == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;
    if (c == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
        return 3;
    if (c == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;
    if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;
    return 0;
}

std::string trimmedWhite(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t length = whiteLengthAt(text, start);
        if (length == 0) break;
        start += length;
    }
    // From the end: find the last position after which only white space follows.
    size_t end = start, at = start;
    while (at < text.size()) {
        const size_t length = whiteLengthAt(text, at);
        if (length == 0) {
            ++at;
            // Step over UTF-8 continuation bytes so a blank is only ever
            // recognised at the start of a character.
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
            end = at;
        } else {
            at += length;
        }
    }
    return text.substr(start, end - start);
}

}  // namespace

std::optional<std::string> GitClient::text(const std::vector<std::string>& args) const {
    auto output = run(args);
    if (!output || output->status != 0) return std::nullopt;
    return trimmedWhite(output->stdoutText());
}

bool GitClient::succeeds(const std::vector<std::string>& args) const {
    auto output = run(args);
    return output && output->status == 0;
}

std::optional<std::string> GitClient::locate(const UnusedFileSystem& fs) {
    for (const char* path : {"/usr/bin/git", "/opt/homebrew/bin/git", "/usr/local/bin/git"}) {
        if (fs.fileExists(path)) return std::string(path);
    }
    return std::nullopt;
}

}  // namespace velmora
