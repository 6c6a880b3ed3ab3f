// The application's symbols: each symbol name the views use maps to a
// freedesktop icon name drawn from the icon theme (or, for the few the theme
// lacks, to a drawing of its own), and an image provider
// ("image://symbol/<name>?color=<colour>") tints it, since symbolic icons
// carry a fixed dark fill.
#pragma once

#include <map>
#include <string>

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>

class QQmlEngine;

namespace velmora {

namespace Symbols {

// Symbol name -> freedesktop icon name, or the name of one of the few
// symbols drawn here where the theme has no fitting icon.
const std::map<std::string, std::string>& table();

// Uses the system icon folders and Adwaita when no icon theme is set (offscreen
// tests, the gallery), so that every symbol resolves the same everywhere.
void ensureIconTheme();

// The symbol at a size in the colour; a null image for an unmapped name or an
// icon the theme lacks.
QImage render(const QString& symbol, const QSize& size, const QColor& color);

// The image URL of a symbol in a colour: the colour goes into the query
// percent-encoded (a bare "#" would start the URL's fragment), with its alpha
// where it is not opaque; an invalid colour leaves it out, so the provider's
// own ink applies.
QString source(const QString& symbol, const QColor& color);

void install(QQmlEngine& engine);

}  // namespace Symbols

class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace velmora
