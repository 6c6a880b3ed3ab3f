#include "Platform/DesktopThumbnails.hpp"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QUrl>

namespace velmora::DesktopThumbnails {

namespace {

QByteArray uriOf(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

}  // namespace

QString folder() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache)) return QDir(cache).filePath(QStringLiteral("thumbnails"));
    const QString home = QDir::homePath();
    if (!QDir::isAbsolutePath(home)) return {};
    return QDir(home).filePath(QStringLiteral(".cache/thumbnails"));
}

QString fileName(const QString& path) {
    const QByteArray digest = QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()) + QStringLiteral(".png");
}

QImage find(const QString& path, std::int64_t modifiedSeconds, const QString& cacheFolder) {
    if (cacheFolder.isEmpty() || !QDir::isAbsolutePath(path)) return {};
    const QString uri = QString::fromLatin1(uriOf(path));
    const QString name = fileName(path);
    // Largest first: the preview window is larger than the smallest size.
    for (const char* size : {"xx-large", "x-large", "large", "normal"}) {
        QFile file(QDir(cacheFolder).filePath(QString::fromLatin1(size) + QLatin1Char('/') + name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // The standard's keys live in the PNG's text chunks. The
        // reader's own text look-up splits keys at a colon, which these
        // keys hold, so they are read from the decoded image.
        QImage image = QImageReader(&file, "png").read();
        if (image.isNull() || image.text(QStringLiteral("Thumb::URI")) != uri) continue;
        bool known = false;
        const auto mtime = image.text(QStringLiteral("Thumb::MTime")).toLongLong(&known);
        if (known && mtime == modifiedSeconds) return image;
    }
    return {};
}

}  // namespace velmora::DesktopThumbnails
