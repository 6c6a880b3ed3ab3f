/*
 * Finds the tinted parts of a text and shortens commands, both on top of one space splitter.
 * Searching is done on UTF-8 bytes, and positions are converted to UTF-16 only when a span is
 * stored.
 */
#include "Features/AgentAccess/CodeHighlight.hpp"

#include <algorithm>

#include <QString>

namespace velmora {

namespace {

// The views point into `text` and must not outlive it. At the last word find gives npos, min turns
// that into the size, and start becomes size + 1, which ends the loop.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find(' ', start), text.size());
        if (end > start) found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// The UTF-16 length of the UTF-8 text before `bytes`.
int units(std::string_view text, std::size_t bytes) {
    // `bytes` must lie on a character boundary; "é" is two bytes but one unit.
    return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

}  // namespace

std::vector<CodeSpan> CodeHighlight::spans(std::string_view text) {
    std::vector<CodeSpan> found;
    const auto pieces = words(text);
    if (!pieces.empty() && std::find(std::begin(commandWords), std::end(commandWords), pieces.front()) !=
                               std::end(commandWords)) {
        // Only spaces can precede the first word, so the first match is that word.
        const auto at = text.find(pieces.front());
        found.push_back({CodeSpan::Kind::command, units(text, at),
                         units(text, at + pieces.front().size()) - units(text, at)});
    }
    std::size_t from = 0;
    while (true) {
        const auto open = text.find('"', from);
        if (open == std::string_view::npos) break;
        const auto close = text.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const int start = units(text, open);
        // For `say "hi"` the quotes are at 4 and 7, giving start 4 and length 4.
        found.push_back({CodeSpan::Kind::quoted, start, units(text, close + 1) - start});
        from = close + 1;
    }
    return found;
}

std::string CodeHighlight::summary(std::string_view command) {
    const auto pieces = words(command);
    std::string joined;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, pieces.size()); ++i) {
        if (i > 0) joined += ' ';
        joined += pieces[i];
    }
    return joined;
}

}  // namespace velmora
