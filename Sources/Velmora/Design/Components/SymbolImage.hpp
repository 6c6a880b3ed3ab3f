// The image of a symbol in a colour for QML's Image items (QML's singleton
// `SymbolImage`): SymbolImage.source("chevron.right", Theme.colors.fg3). The
// views ask here rather than joining the URL themselves, so the colour never
// goes through a binding's text conversion and always reaches the symbol
// provider encoded. The colour may be a colour value or a colour's text
// ("#ffffff"); anything else (an unknown tone's undefined) leaves the
// provider's own ink.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace velmora {

class SymbolImage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString source(const QString& symbol, const QVariant& color);
};

}  // namespace velmora
