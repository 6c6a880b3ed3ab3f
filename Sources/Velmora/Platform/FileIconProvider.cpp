/*
 * Chooses a theme icon name for a path and draws it at the size asked for. requestImage() decodes
 * the id and leaves the choice to iconName(), which looks at the file's kind first and at its
 * extension only when the kind settles nothing. A null result is replaced by a transparent image.
 * install() has to run on an engine before these URLs resolve there.
 */
#include "Platform/FileIconProvider.hpp"

#include <sys/stat.h>

#include <QFile>
#include <QIcon>
#include <QMimeDatabase>
#include <QQmlEngine>
#include <QUrl>

#include "Platform/QtPath.hpp"
#include "Platform/Symbols.hpp"

namespace velmora {

FileIconProvider::FileIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString FileIconProvider::iconName(const QString& path) {
    struct stat info {};
    // The path as the views carry it: a name that is not UTF-8 as a file URL.
    const bool known = ::lstat(QtPath::bytes(path).c_str(), &info) == 0;
    // lstat describes a link itself, so a link to a folder is no folder here and goes on to the
    // lookup by extension. So does a path that cannot be examined, such as a deleted file.
    if (known && S_ISDIR(info.st_mode)) {
        return QStringLiteral("folder");
    }
    // A pipe, a socket or a device is no document, whatever its name says.
    const char* special = !known                 ? nullptr
                          : S_ISFIFO(info.st_mode) ? "inode/fifo"
                          : S_ISSOCK(info.st_mode) ? "inode/socket"
                          : S_ISCHR(info.st_mode)  ? "inode/chardevice"
                          : S_ISBLK(info.st_mode)  ? "inode/blockdevice"
                                                   : nullptr;
    if (special != nullptr) {
        const QString name = QMimeDatabase().mimeTypeForName(QString::fromLatin1(special)).iconName();
        return QIcon::hasThemeIcon(name) ? name : QStringLiteral("application-x-generic");
    }
    // For notes.txt this tries text-plain, then the broader text-x-generic.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (QIcon::hasThemeIcon(type.iconName())) return type.iconName();
    if (QIcon::hasThemeIcon(type.genericIconName())) return type.genericIconName();
    return QStringLiteral("text-x-generic");
}

QImage FileIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QSize want = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(22, 22);
    const QString path = QUrl::fromPercentEncoding(id.toUtf8());
    QImage image = QIcon::fromTheme(iconName(path)).pixmap(want).toImage();
    if (image.isNull()) {
        // A new QImage holds uninitialised pixels, so without the fill the view could draw noise.
        image = QImage(want, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size) *size = image.size();
    return image;
}

void FileIconProvider::install(QQmlEngine& engine) {
    Symbols::ensureIconTheme();
    if (engine.imageProvider(QStringLiteral("fileicon")) == nullptr) {
        engine.addImageProvider(QStringLiteral("fileicon"), new FileIconProvider());
    }
}

}  // namespace velmora
