// The full release notes' inline Markdown as styled text: bold (** or __),
// italics (* or _), code spans (backquotes, set in the code face) and links
// (shown as their text). Every character of the source is escaped first, so
// nothing the notes hold ("<b>", "&amp;") becomes markup, and spaces, line
// breaks and blank lines stay as written. A marker that is never closed makes
// the whole text plain, as written. A backslash before punctuation keeps it
// literal; a * or _ before a space, and a _ inside a word, are plain text.
// QML's singleton `NotesMarkup`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class NotesMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Rich text for a Text item (textFormat RichText).
    static QString styled(const QString& text, const QString& codeFamily);
    // The same text with no styling: escaped, spaces and line breaks kept.
    static QString plain(const QString& text);
    // Styled text set with `pixels` more between its lines than the font's own.
    static QString lineSpaced(const QString& html, double pixels);

    Q_INVOKABLE QString styledText(const QString& text, const QString& codeFamily) const {
        return styled(text, codeFamily);
    }
    Q_INVOKABLE QString lineSpacedText(const QString& html, double pixels) const {
        return lineSpaced(html, pixels);
    }
};

}  // namespace velmora
