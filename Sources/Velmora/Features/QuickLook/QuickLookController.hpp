// The application's one preview window's content: `show` puts one file in
// it (the window shows, and comes to the front again when it already
// shows), reads the file on the worker pool and hands the preview back;
// a newer `show` or `close` drops an older read. The window never opens the
// file with another program. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include "Features/QuickLook/QuickLookPreview.hpp"

class QJSEngine;
class QQmlEngine;
class QThreadPool;

namespace velmora {

class QuickLookController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString path READ path NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    // "loading", "image", "text" or "icon".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // The facts shown with the icon: the type's description and the dates
    // (empty when unknown).
    Q_PROPERTY(QString typeName READ typeName NOTIFY changed)
    Q_PROPERTY(QString modifiedText READ modifiedText NOTIFY changed)
    Q_PROPERTY(QString createdText READ createdText NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QImage image READ image NOTIFY changed)
    // Raised by every show: the window comes to the front.
    Q_PROPERTY(int raises READ raises NOTIFY changed)

public:
    // `pool`: where files are read (the global pool when null).
    explicit QuickLookController(QThreadPool* pool = nullptr, QObject* parent = nullptr);

    static QuickLookController& shared();
    static QuickLookController* create(QQmlEngine* engine, QJSEngine* script);

    bool shown() const { return shown_; }
    QString path() const { return preview_.path; }
    QString name() const { return preview_.name; }
    QString sizeText() const;
    QString kind() const;
    QString typeName() const { return preview_.typeName; }
    QString modifiedText() const;
    QString createdText() const;
    QString text() const { return preview_.text; }
    QImage image() const { return preview_.image; }
    int raises() const { return raises_; }
    // The items the window shows, as file URLs; the count, and the item at
    // an index (none out of range).
    const QList<QUrl>& urls() const { return urls_; }
    int previewItemCount() const { return static_cast<int>(urls_.size()); }
    std::optional<QUrl> previewItemAt(int index) const;

    // Shows the one file (a path or a file URL): it becomes the window's
    // only item, at index 0.
    Q_INVOKABLE void show(const QString& file);
    Q_INVOKABLE void close();

    // The desktop's thumbnail cache the previews look in; the one under
    // XDG_CACHE_HOME unless set.
    void setThumbnails(const QString& folder) { thumbnails_ = folder; }

Q_SIGNALS:
    void changed();

private:
    QThreadPool* pool_;
    QString thumbnails_;
    bool shown_ = false;
    bool loading_ = false;
    QuickLookPreview preview_;
    QList<QUrl> urls_;
    int raises_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace velmora
