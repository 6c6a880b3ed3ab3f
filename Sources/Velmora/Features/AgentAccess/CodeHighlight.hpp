// What a code block tints and how a command is summed up: the first word
// when it is one of the command words ("claude", "codex", "cmake"; case
// matters), and every double-quoted span with its quotes (no escapes, spans
// may run over line breaks, an unclosed quote leaves the rest plain). Spans
// count UTF-16 code units, as the text views do. The summary is the
// command's first three words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CodeSpan {
    enum class Kind { command, quoted };

    Kind kind = Kind::command;
    int start = 0;  // UTF-16 code units
    int length = 0;

    bool operator==(const CodeSpan&) const = default;
};

namespace CodeHighlight {

inline constexpr std::string_view commandWords[] = {"claude", "codex", "cmake"};

// The spans in text order, the command word first.
std::vector<CodeSpan> spans(std::string_view text);
// The first three words split at single spaces, empty words dropped.
std::string summary(std::string_view command);

}  // namespace CodeHighlight

}  // namespace velmora
