/*
 * Connects CodeHighlight's spans to Qt's per-block highlighting. CodeHighlighter holds the
 * document and the colours and creates one CodeSpanHighlighter per document; that one caches the
 * spans and reads the colours back through its owner reference. A colour change therefore needs
 * only a repaint, while a text change marks the cached spans stale.
 */
#include "Features/AgentAccess/CodeHighlighter.hpp"

#include <algorithm>

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace velmora {

namespace {

// The document's highlighter: each block takes the parts of the whole text's
// spans that fall inside it. The spans are found again after every change
// of the text (`stale`, set before the highlighter hears of the change).
class CodeSpanHighlighter final : public QSyntaxHighlighter {
public:
    // The cast picks the QObject constructor over the QTextDocument one, so nothing is attached
    // until attach() has made its own connection.
    explicit CodeSpanHighlighter(const CodeHighlighter& owner)
        : QSyntaxHighlighter(static_cast<QObject*>(nullptr)), owner_(owner) {}

    void attach(QTextDocument* document) {
        setParent(document);
        // Qt runs slots in the order they were connected, so this must come before setDocument;
        // the other way round, blocks would be formatted from the old spans.
        connect(document, &QTextDocument::contentsChange, this, [this] { stale_ = true; });
        setDocument(document);
    }

    void highlightBlock(const QString& text) override {
        if (stale_) {
            spans_ = CodeHighlight::spans(document()->toPlainText().toStdString());
            stale_ = false;
        }
        // Block positions and toPlainText offsets agree, as a block break counts as one character
        // in both. A span at 10 of length 8 in a block covering 12 to 30 is cut to 12..18 and
        // formatted at 0 for 6.
        const int start = currentBlock().position();
        const int end = start + static_cast<int>(text.size());
        for (const auto& span : spans_) {
            const int from = std::max(span.start, start);
            const int to = std::min(span.start + span.length, end);
            if (from >= to) continue;
            const QColor& color =
                span.kind == CodeSpan::Kind::command ? owner_.commandColor() : owner_.quotedColor();
            setFormat(from - start, to - from, color);
        }
    }

private:
    const CodeHighlighter& owner_;
    std::vector<CodeSpan> spans_;
    bool stale_ = true;
};

}  // namespace

CodeHighlighter::CodeHighlighter(QObject* parent) : QObject(parent) {}

CodeHighlighter::~CodeHighlighter() {
    // The highlighter refers back to this object, so it may not outlive it. If the document was
    // destroyed first, the QPointer is null and the delete does nothing.
    delete highlighter_.data();
}

void CodeHighlighter::setDocument(QQuickTextDocument* document) {
    if (document == document_) return;
    delete highlighter_.data();
    document_ = document;
    if (document_ && document_->textDocument()) {
        auto* made = new CodeSpanHighlighter(*this);
        made->attach(document_->textDocument());
        highlighter_ = made;
    }
    Q_EMIT changed();
}

void CodeHighlighter::setCommandColor(const QColor& color) {
    if (color == commandColor_) return;
    commandColor_ = color;
    rehighlight();
    Q_EMIT changed();
}

void CodeHighlighter::setQuotedColor(const QColor& color) {
    if (color == quotedColor_) return;
    quotedColor_ = color;
    rehighlight();
    Q_EMIT changed();
}

void CodeHighlighter::rehighlight() {
    if (highlighter_) highlighter_->rehighlight();
}

QString CodeHighlighter::colorAt(int position) const {
    if (!document_ || !document_->textDocument()) return {};
    const QTextBlock block = document_->textDocument()->findBlock(position);
    if (!block.isValid()) return {};
    // Layout ranges are relative to their block and exclude their end: position 23 in a block
    // starting at 20 is offset 3.
    const int offset = position - block.position();
    for (const auto& range : block.layout()->formats()) {
        if (offset >= range.start && offset < range.start + range.length) {
            const QBrush brush = range.format.foreground();
            return brush.style() == Qt::NoBrush ? QString() : brush.color().name();
        }
    }
    return {};
}

}  // namespace velmora
