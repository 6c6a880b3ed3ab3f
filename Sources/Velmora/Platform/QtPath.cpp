/*
 * Converts paths and keys between raw bytes and Qt's strings and URLs, leaving the reversible form
 * of bytes that are not UTF-8 to WirePath. The conversions come in pairs: what text made goes back
 * through bytes, and what keyText made through keyBytes.
 */
#include "Platform/QtPath.hpp"

#include "Model/ReclaimPlanItem.hpp"
#include "Model/WirePath.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora::QtPath {

QString text(std::string_view path) {
    const std::string carried = WirePath::text(path);
    return QString::fromUtf8(carried.data(), static_cast<qsizetype>(carried.size()));
}

QUrl url(std::string_view path) {
    if (isValidUTF8(path))
        return QUrl::fromLocalFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    return QUrl::fromEncoded(QByteArray::fromStdString(ReclaimPlanItem::fileURL(path)), QUrl::StrictMode);
}

std::string bytes(const QString& text) {
    return WirePath::path(text.toStdString());
}

std::string bytes(const QUrl& url) {
    // The fully encoded form keeps an escape such as %FF as it is, so WirePath can turn it back
    // into that one byte.
    return WirePath::path(url.toEncoded(QUrl::FullyEncoded).toStdString());
}

QString keyText(std::string_view key) {
    const std::string carried = WirePath::nameText(key);
    return QString::fromUtf8(carried.data(), static_cast<qsizetype>(carried.size()));
}

std::string keyBytes(const QString& text) {
    return WirePath::name(text.toStdString());
}

QStringList texts(const std::vector<std::string>& paths) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(paths.size()));
    for (const auto& path : paths) list.push_back(text(path));
    return list;
}

}  // namespace velmora::QtPath
