// File icons for the views ("image://fileicon/<path>"): the icon theme's icon
// for the file's type, found from its name alone (the file is never opened or
// read), "folder" for a folder and the generic file icon otherwise.
#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace velmora {

class FileIconProvider : public QQuickImageProvider {
public:
    FileIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The theme icon name for a path: a folder (never followed through a
    // link) is "folder"; else the type by extension, its generic icon, or
    // the plain document.
    static QString iconName(const QString& path);
    static void install(QQmlEngine& engine);
};

}  // namespace velmora
