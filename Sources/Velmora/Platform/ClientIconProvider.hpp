// The icons of AI client applications ("image://clienticon/<desktop file>",
// the path percent-encoded): the desktop entry's Icon value, an absolute
// path being that image and a name the icon theme's icon of that name. The
// file is read each time an icon is asked for; nothing is kept. An entry
// without a usable icon gives no image (the view then draws its tile).
#pragma once

#include <filesystem>

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

class QQmlEngine;

namespace velmora {

class ClientIconProvider : public QQuickImageProvider {
public:
    ClientIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The entry's icon at `size`; a null image when it has none that can be drawn.
    static QImage icon(const std::filesystem::path& desktopFile, QSize size);
    // Whether the entry names an icon that can be drawn (the image is not decoded).
    static bool hasIcon(const std::filesystem::path& desktopFile);
    // The image URL of a desktop file's icon.
    static QString source(const QString& desktopFile);
    static void install(QQmlEngine& engine);
};

}  // namespace velmora
