// Text too long for the lines it may take, shortened in the middle: the
// start and the end stay, one ellipsis stands for what was cut. A selection
// of the shortened text maps back to the whole text, so that copying a
// selection over the ellipsis gives what it stands for. For QML:
// ShortenedText.shorten(text, font, width, lines).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velmora {

class ShortenedText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShortenedText(QObject* parent = nullptr) : QObject(parent) {}

    struct Shortened {
        QString text;
        int head = 0;  // the characters kept before the ellipsis
        int cut = 0;   // the characters the ellipsis stands for; 0 when nothing was cut
    };

    // The longest start-and-end of `text` that, wrapped at `width` in `font`,
    // takes at most `lines` lines; the text itself when it fits. Lines break
    // between words, inside a word only when it is longer than the line.
    static Shortened shortened(const QString& text, const QFont& font, qreal width, int lines);
    // How many lines the text takes, wrapped so at `width` in `font`.
    static int lineCount(const QString& text, const QFont& font, qreal width);
    // The part of the whole text that the selection [start, end) of its
    // shortened form shows; the ellipsis gives back everything it stands for.
    static QString selection(const QString& whole, int head, int cut, int start, int end);

    // {text, head, cut} of shortened().
    Q_INVOKABLE QVariantMap shorten(const QString& text, const QFont& font, qreal width, int lines) const;
    Q_INVOKABLE QString selected(const QString& whole, int head, int cut, int start, int end) const {
        return selection(whole, head, cut, start, end);
    }
    // Puts exactly the text on the clipboard as plain text, replacing what was there.
    Q_INVOKABLE static void copy(const QString& text);
};

}  // namespace velmora
