/*
 * Serves application icons to QML by looking up the icon file of a Flatpak application and
 * decoding it at the wanted size. source() gives views a URL only when a readable icon exists; the
 * engine later hands that URL's id to requestImage(), which decodes it and calls icon(). install()
 * must have registered the provider on the engine before such a URL can load.
 */
#include "Platform/AppIconProvider.hpp"

#include <algorithm>

#include <QFile>
#include <QImageReader>
#include <QQmlEngine>
#include <QUrl>

#include "Platform/FlatpakAppIcon.hpp"

namespace velmora {

namespace {

const QString scheme = QStringLiteral("appicon");
// What a lookup for the URL asks for: the views draw at most 64 pixels.
constexpr int sourcePixels = 64;

}  // namespace

AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AppIconProvider::icon(const QString& applicationId, QSize size) {
    const auto file =
        FlatpakAppIcon::file(FlatpakInstallations::system(), applicationId.toStdString(), std::max(size.width(), size.height()));
    if (!file) return {};
    QImageReader reader(QFile::decodeName(file->c_str()));
    // The reader scales to exactly this size without keeping proportions, so an icon that is not
    // square is stretched into a square request.
    reader.setScaledSize(size);
    return reader.read();
}

QImage AppIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const QSize want = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(32, 32);
    QImage image = icon(QUrl::fromPercentEncoding(id.toUtf8()), want);
    if (size) *size = image.size();
    return image;
}

QString AppIconProvider::source(const QString& applicationId) {
    const auto file = FlatpakAppIcon::file(FlatpakInstallations::system(), applicationId.toStdString(), sourcePixels);
    // canRead() looks for a readable image without decoding it all, which keeps building a URL
    // cheap.
    if (!file || !QImageReader(QFile::decodeName(file->c_str())).canRead()) return {};
    return QStringLiteral("image://") + scheme + QLatin1Char('/') +
           QString::fromUtf8(QUrl::toPercentEncoding(applicationId));
}

void AppIconProvider::install(QQmlEngine& engine) {
    // The engine owns the provider it is given; the check keeps a second install from replacing
    // the first.
    if (engine.imageProvider(scheme) == nullptr) engine.addImageProvider(scheme, new AppIconProvider());
}

}  // namespace velmora
