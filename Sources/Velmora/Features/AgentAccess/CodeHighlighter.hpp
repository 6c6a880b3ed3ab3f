// Tints a code block's text document by CodeHighlight's spans: the command
// word and the quoted strings in their colours, the rest left in the
// block's own colour. The text itself stays plain. The spans are found over
// the whole text (a quoted string may run over a line break) each time the
// document's text changes.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>

#include "Features/AgentAccess/CodeHighlight.hpp"

namespace velmora {

class CodeHighlighter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY changed)
    Q_PROPERTY(QColor commandColor READ commandColor WRITE setCommandColor NOTIFY changed)
    Q_PROPERTY(QColor quotedColor READ quotedColor WRITE setQuotedColor NOTIFY changed)

public:
    explicit CodeHighlighter(QObject* parent = nullptr);
    ~CodeHighlighter() override;

    QQuickTextDocument* document() const { return document_; }
    void setDocument(QQuickTextDocument* document);
    QColor commandColor() const { return commandColor_; }
    void setCommandColor(const QColor& color);
    QColor quotedColor() const { return quotedColor_; }
    void setQuotedColor(const QColor& color);

    // The colour of the character at `position` of the document (UTF-16
    // units) as "#rrggbb", empty where it keeps the block's colour (tests).
    Q_INVOKABLE QString colorAt(int position) const;

Q_SIGNALS:
    void changed();

private:
    void rehighlight();

    QPointer<QQuickTextDocument> document_;
    QColor commandColor_;
    QColor quotedColor_;
    // Owned by the text document; removed when this goes first.
    QPointer<QSyntaxHighlighter> highlighter_;
};

}  // namespace velmora
