// Backquoted code spans as styled text.
#include "Design/Formatting/CodeSpans.hpp"

#include <algorithm>

namespace velmora {

// Cuts a paragraph at pairs of backquotes and rebuilds it as HTML. The runs come out in reading
// order without their quotes, and both hasCode and styled work from them, so the two agree on what
// counts as code.
std::vector<CodeSpans::Run> CodeSpans::runs(const QString& paragraph) {
    std::vector<Run> out;
    const auto add = [&out](const QString& text, bool code) {
        if (text.isEmpty()) return;
        // Plain text joins a plain run before it, and empty text adds none, so "a``b" gives the
        // single run "ab".
        if (!code && !out.empty() && !out.back().code) {
            out.back().text += text;
        } else {
            out.push_back({text, code});
        }
    };
    qsizetype at = 0;
    while (at < paragraph.size()) {
        const auto open = paragraph.indexOf(QLatin1Char('`'), at);
        const auto close = open < 0 ? -1 : paragraph.indexOf(QLatin1Char('`'), open + 1);
        // Covers both no backquote left and one without a partner; the rest, lone quote included,
        // becomes plain text.
        if (close < 0) {
            add(paragraph.mid(at), false);
            break;
        }
        add(paragraph.mid(at, open - at), false);
        add(paragraph.mid(open + 1, close - open - 1), true);
        at = close + 1;
    }
    return out;
}

bool CodeSpans::hasCode(const QString& paragraph) const {
    const auto all = runs(paragraph);
    return std::any_of(all.begin(), all.end(), [](const Run& run) { return run.code; });
}

QString CodeSpans::styled(const QString& paragraph, const QString& codeFamily) {
    QString html;
    const QString face = codeFamily.toHtmlEscaped();
    for (const auto& run : runs(paragraph)) {
        const QString text = run.text.toHtmlEscaped();
        // Passing both arguments in one arg call keeps a "%1" or "%2" inside the face or text from
        // being replaced.
        html += run.code ? QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(face, text) : text;
    }
    // Spaces and line breaks stay as written.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(html);
}

}  // namespace velmora
