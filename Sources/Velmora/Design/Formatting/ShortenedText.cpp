// Shortening in the middle with Qt's own text layout and the wrap mode of a
// wrapped text item (Text.Wrap), so that the line count is the one it shows.
#include "Design/Formatting/ShortenedText.hpp"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>

namespace velmora {

namespace {

const QChar ellipsis(0x2026);

// Keeps `kept` characters, the larger half at the start, never splitting a
// surrogate pair.
ShortenedText::Shortened keeping(const QString& text, int kept) {
    int head = (kept + 1) / 2;
    int tail = kept - head;
    if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) --tail;
    const auto length = static_cast<int>(text.size());
    return {text.left(head) + ellipsis + text.right(tail), head, length - head - tail};
}

bool fits(const QString& text, const QFont& font, qreal width, int lines) {
    return ShortenedText::lineCount(text, font, width) <= lines;
}

}  // namespace

int ShortenedText::lineCount(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
}

ShortenedText::Shortened ShortenedText::shortened(const QString& text, const QFont& font, qreal width,
                                                  int lines) {
    if (lines < 1 || width <= 0 || fits(text, font, width, lines))
        return {text, static_cast<int>(text.size()), 0};
    // The most characters kept whose shortened form still fits.
    int low = 0;
    int high = static_cast<int>(text.size()) - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(keeping(text, middle).text, font, width, lines)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return keeping(text, low);
}

QString ShortenedText::selection(const QString& whole, int head, int cut, int start, int end) {
    if (start > end) std::swap(start, end);
    const auto inWhole = [&](int position) {
        return cut == 0 || position <= head ? position : position + cut - 1;
    };
    return whole.mid(inWhole(start), inWhole(end) - inWhole(start));
}

QVariantMap ShortenedText::shorten(const QString& text, const QFont& font, qreal width, int lines) const {
    const auto made = shortened(text, font, width, lines);
    return {{QStringLiteral("text"), made.text},
            {QStringLiteral("head"), made.head},
            {QStringLiteral("cut"), made.cut}};
}

void ShortenedText::copy(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text, QClipboard::Clipboard);
}

}  // namespace velmora
