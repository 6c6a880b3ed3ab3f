// The release notes' inline Markdown as styled text.
#include "Features/WhatsNew/NotesMarkup.hpp"

#include <optional>

namespace velmora {

namespace {

QString escaped(QChar c) {
    if (c == QLatin1Char('\n')) return QStringLiteral("<br>");
    return QString(c).toHtmlEscaped();
}

QString wrapped(const QString& html) {
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(html);
}

// A font family as a quoted CSS value: the characters that could end the
// value or the attribute are left out.
QString cssFamily(const QString& family) {
    QString out;
    for (const QChar c : family) {
        if (!QStringLiteral("'\"<>&;\\").contains(c)) out += c;
    }
    return out;
}

bool isSpace(QChar c) {
    return c.isSpace();
}

class Parser {
public:
    Parser(const QString& text, const QString& codeFamily) : s_(text), face_(cssFamily(codeFamily)) {}

    // The whole text, or none when a marker is never closed.
    std::optional<QString> parse() {
        i_ = 0;
        return until(QString());
    }

private:
    QChar at(qsizetype k) const { return k >= 0 && k < s_.size() ? s_[k] : QChar(); }
    bool startsWith(const QString& marker) const { return s_.mid(i_, marker.size()) == marker; }

    // Whether the emphasis marker at i_ may open: text follows it, and a _
    // does not stand inside a word.
    bool opens(const QString& marker) const {
        const QChar next = at(i_ + marker.size());
        if (next.isNull() || isSpace(next)) return false;
        return marker[0] != QLatin1Char('_') || !at(i_ - 1).isLetterOrNumber();
    }
    bool closes(const QString& marker) const {
        const QChar before = at(i_ - 1);
        if (before.isNull() || isSpace(before)) return false;
        return marker[0] != QLatin1Char('_') || !at(i_ + marker.size()).isLetterOrNumber();
    }

    // Reads up to the closing `stop` (consumed) or, without one, the end.
    std::optional<QString> until(const QString& stop) {
        QString out;
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (!stop.isEmpty() && startsWith(stop) && (stop == QStringLiteral("]") || closes(stop))) {
                i_ += stop.size();
                return out;
            }
            if (c == QLatin1Char('\\') && at(i_ + 1).isPunct()) {
                out += escaped(at(i_ + 1));
                i_ += 2;
            } else if (c == QLatin1Char('`')) {
                auto code = codeSpan();
                if (!code) return std::nullopt;
                out += *code;
            } else if (c == QLatin1Char('*') || c == QLatin1Char('_')) {
                const QString pair(2, c);
                const QString marker = startsWith(pair) ? pair : QString(c);
                if (!opens(marker)) {
                    out += escaped(c);
                    ++i_;
                    continue;
                }
                i_ += marker.size();
                auto inner = until(marker);
                if (!inner) return std::nullopt;
                const QString tag = marker.size() == 2 ? QStringLiteral("b") : QStringLiteral("i");
                out += QStringLiteral("<%1>%2</%1>").arg(tag, *inner);
            } else if (c == QLatin1Char('[') && stop != QStringLiteral("]")) {
                auto link = linkText();
                if (!link) return std::nullopt;
                out += *link;
            } else {
                out += escaped(c);
                ++i_;
            }
        }
        if (!stop.isEmpty()) return std::nullopt;
        return out;
    }

    // A run of backquotes up to a run as long; its content as written.
    std::optional<QString> codeSpan() {
        qsizetype n = 0;
        while (at(i_ + n) == QLatin1Char('`')) ++n;
        const QString fence(n, QLatin1Char('`'));
        qsizetype from = i_ + n;
        while (true) {
            const qsizetype close = s_.indexOf(fence, from);
            if (close < 0) return std::nullopt;
            if (at(close + n) == QLatin1Char('`')) {
                from = close + n;
                while (at(from) == QLatin1Char('`')) ++from;
                continue;
            }
            QString html;
            for (qsizetype k = i_ + n; k < close; ++k) html += escaped(s_[k]);
            i_ = close + n;
            return QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(face_, html);
        }
    }

    // [text](target) shows its text; a bracket not followed by a target is
    // plain text.
    std::optional<QString> linkText() {
        const qsizetype start = i_;
        ++i_;
        auto text = until(QStringLiteral("]"));
        if (text && at(i_) == QLatin1Char('(')) {
            const qsizetype close = s_.indexOf(QLatin1Char(')'), i_);
            const qsizetype lineEnd = s_.indexOf(QLatin1Char('\n'), i_);
            if (close >= 0 && (lineEnd < 0 || close < lineEnd)) {
                i_ = close + 1;
                return text;
            }
        }
        i_ = start + 1;
        return escaped(QLatin1Char('['));
    }

    const QString& s_;
    QString face_;
    qsizetype i_ = 0;
};

}  // namespace

QString NotesMarkup::plain(const QString& text) {
    QString html;
    for (const QChar c : text) html += escaped(c);
    return wrapped(html);
}

QString NotesMarkup::lineSpaced(const QString& html, double pixels) {
    return QStringLiteral("<div style=\"line-height:%1px; -qt-line-height-type:line-distance\">%2</div>")
        .arg(QString::number(pixels), html);
}

QString NotesMarkup::styled(const QString& text, const QString& codeFamily) {
    Parser parser(text, codeFamily);
    const auto html = parser.parse();
    return html ? wrapped(*html) : plain(text);
}

}  // namespace velmora
