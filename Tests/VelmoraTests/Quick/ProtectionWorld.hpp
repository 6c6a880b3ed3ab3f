// The protection model of a real application state (a ToolbarWorld's) for
// the Protected tab's tests and the gallery: its file written by hand
// (readable or not), items on disk to drop or pick, the files a reset moved
// aside, the Mac's words on a tab, and the pill contents of each row state.
// Registered as "ProtectionWorld".
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

namespace velmora {
class ProtectionModel;
}

namespace velmora::test {

class ProtectionWorld : public QObject {
    Q_OBJECT
    // The ToolbarWorld's state.
    Q_PROPERTY(QObject* state MEMBER state_ NOTIFY stateChanged)
    // The home folder the texts shorten to "~".
    Q_PROPERTY(QString home READ home CONSTANT)

public:
    explicit ProtectionWorld(QObject* parent = nullptr);

    QString home() const;

    // protection.json as the text given; empty removes it.
    Q_INVOKABLE void writeFile(const QString& text);
    Q_INVOKABLE QString fileText() const;
    // The lists written by the store (then read by the model), paths given whole.
    Q_INVOKABLE void writeLists(const QStringList& protectedPaths, const QStringList& skipped);
    // How many files a reset moved aside.
    Q_INVOKABLE int asideCount() const;
    // A folder or a file inside the world's own temporary folder; its URL.
    Q_INVOKABLE QUrl folder(const QString& relative) const;
    Q_INVOKABLE QUrl file(const QString& relative) const;
    // The tab's controller shows the Mac's words.
    Q_INVOKABLE void useMacWords(QObject* controller) const;
    // The pill's content: "inside" or "holds" with the path, "unreadable",
    // "partial" with the count, "free".
    Q_INVOKABLE QVariantMap pillState(const QString& kind, const QString& path, int count) const;

Q_SIGNALS:
    void stateChanged();

private:
    ProtectionModel* model() const;

    QObject* state_ = nullptr;
    QTemporaryDir dir_;
};

}  // namespace velmora::test
