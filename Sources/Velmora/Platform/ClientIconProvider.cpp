/*
 * Turns a desktop file's path into an image URL, and that URL back into a picture. source()
 * percent-encodes the path into the id; requestImage() undoes that and hands the path to icon(),
 * which gets the Icon value from iconValue() and loads it as a file or from the theme. hasIcon()
 * takes the same two branches without decoding, so it can be asked beforehand. install() has to
 * run on an engine before these URLs resolve there.
 */
#include "Platform/ClientIconProvider.hpp"

#include <optional>

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QQmlEngine>
#include <QUrl>

#include "Model/DesktopEntryText.hpp"
#include "Platform/RegularFileReading.hpp"
#include "Platform/Symbols.hpp"

namespace velmora {

namespace {

const QString clientIconScheme = QStringLiteral("clienticon");

}  // namespace

ClientIconProvider::ClientIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

namespace {

// The entry's Icon value; none without a readable desktop file or the key.
std::optional<QString> iconValue(const std::filesystem::path& desktopFile) {
    const auto text = RegularFileReading::whole(desktopFile.string(), DesktopEntryText::maxFileBytes);
    if (!text) return std::nullopt;
    const auto value = DesktopEntryText::value(*text, "Icon");
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

}  // namespace

bool ClientIconProvider::hasIcon(const std::filesystem::path& desktopFile) {
    const auto icon = iconValue(desktopFile);
    if (!icon) return false;
    if (icon->startsWith(QLatin1Char('/'))) return QImageReader(*icon).canRead();
    return QIcon::hasThemeIcon(*icon);
}

QImage ClientIconProvider::icon(const std::filesystem::path& desktopFile, QSize size) {
    const auto icon = iconValue(desktopFile);
    if (!icon) return {};
    if (icon->startsWith(QLatin1Char('/'))) {
        QImageReader reader(*icon);
        reader.setScaledSize(size);
        return reader.read();
    }
    if (!QIcon::hasThemeIcon(*icon)) return {};
    return QIcon::fromTheme(*icon).pixmap(size).toImage();
}

QImage ClientIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // A size with either side at zero counts as empty, so 40 by 0 also becomes 28 by 28.
    const QSize want = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(28, 28);
    const QString path = QUrl::fromPercentEncoding(id.toUtf8());
    QImage image = icon(QFile::encodeName(path).toStdString(), want);
    if (size) *size = image.size();
    return image;
}

QString ClientIconProvider::source(const QString& desktopFile) {
    if (desktopFile.isEmpty()) return {};
    // Slashes are encoded too, which keeps the path in one piece: /a/b.desktop ends the URL as
    // %2Fa%2Fb.desktop.
    return QStringLiteral("image://") + clientIconScheme + QLatin1Char('/') +
           QString::fromUtf8(QUrl::toPercentEncoding(desktopFile));
}

void ClientIconProvider::install(QQmlEngine& engine) {
    Symbols::ensureIconTheme();
    // The engine owns the provider it is given; a second install on the same engine leaves the
    // first in place.
    if (engine.imageProvider(clientIconScheme) == nullptr) engine.addImageProvider(clientIconScheme, new ClientIconProvider());
}

}  // namespace velmora
