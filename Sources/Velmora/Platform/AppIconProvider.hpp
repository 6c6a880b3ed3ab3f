// The icons of applications ("image://appicon/<application id>", the id
// percent-encoded): the icon a Flatpak application exports, read from the
// installations of the current user's home at each request; nothing is kept.
// An application without one gives no image (the view draws its tile).
#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

class QQmlEngine;

namespace velmora {

class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The application's icon at `size`; a null image when it exports none that can be drawn.
    static QImage icon(const QString& applicationId, QSize size);
    // The image URL of the application's icon; empty when it exports none.
    static QString source(const QString& applicationId);
    static void install(QQmlEngine& engine);
};

}  // namespace velmora
