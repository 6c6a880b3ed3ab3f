// File icons for the views ("image://fileicon/<path>"): the icon theme's icon
// for the file's type, found from its name alone (the file is never opened or
// read), "folder" for a folder, the kind's for a pipe, socket or device, and
// the generic file icon otherwise.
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
    // link) is "folder"; a pipe, socket or device its kind's icon or the
    // generic file's; else the type by extension, its generic icon, or the
    // plain document.
    static QString iconName(const QString& path);
    static void install(QQmlEngine& engine);
};

}  // namespace velmora
