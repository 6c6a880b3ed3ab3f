/*
 * Shows items in two replaceable steps: a call to the file manager and, if that fails, the opening
 * of a folder. reveal() prepares the URIs and the folder up front and passes the second step to
 * the first as its failure callback, so the opener and then the failed signal are reached only
 * through callbacks. shared() holds the one object that create() gives to QML.
 */
#include "Platform/FileManagerReveal.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QThreadPool>

#include "Model/L10n.hpp"
#include "Platform/LinkOpener.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

FileManagerReveal::FileManagerReveal(ShowItems showItems, OpenFolder openFolder, QObject* parent)
    : QObject(parent), showItems_(std::move(showItems)), openFolder_(std::move(openFolder)) {}

FileManagerReveal& FileManagerReveal::shared() {
    static FileManagerReveal* reveal = new FileManagerReveal(systemShowItems(), systemOpenFolder());
    return *reveal;
}

FileManagerReveal* FileManagerReveal::create(QQmlEngine*, QJSEngine*) {
    auto* reveal = &shared();
    // Without this the QML engine would take ownership and delete the object with itself, leaving
    // shared() with a dangling reference.
    QJSEngine::setObjectOwnership(reveal, QJSEngine::CppOwnership);
    return reveal;
}

void FileManagerReveal::setWays(ShowItems showItems, OpenFolder openFolder) {
    // An empty function selects the system's way, so setWays() leaves neither member uncallable.
    showItems_ = showItems ? std::move(showItems) : systemShowItems();
    openFolder_ = openFolder ? std::move(openFolder) : systemOpenFolder();
}

void FileManagerReveal::reveal(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    QStringList uris;
    for (const auto& path : paths) uris.push_back(QtPath::url(path).toString());
    // absolutePath() drops the last part: for /home/a/b.txt the folder is /home/a.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(paths.front())).absolutePath());
    // The answer may come after this object is gone. The opener is copied and the object held
    // weakly, so the folder still opens and only the signal is dropped.
    const QPointer<FileManagerReveal> reveal(this);
    showItems_(uris, [open = openFolder_, folder, reveal] {
        open(folder, [reveal](bool opened) {
            if (!opened && reveal) Q_EMIT reveal->failed(failureSentence());
        });
    });
}

QString FileManagerReveal::failureSentence() {
    return QString::fromStdString(L10n::tr("Could not show the item: no file manager is available."));
}

void FileManagerReveal::reveal(const QString& path) {
    reveal(std::vector<std::string>{QtPath::bytes(path)});
}

FileManagerReveal::ShowItems FileManagerReveal::systemShowItems() {
    return [](const QStringList& uris, std::function<void()> failed) {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            // Here the callback runs before the function returns; after a bus call it runs later,
            // from the event loop.
            failed();
            return;
        }
        auto message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        message << uris << QString();
        // No reply within 5000 milliseconds counts as an error, so a hung file manager also leads
        // to the folder. The watcher has no parent and deletes itself once it has finished.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 5000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [failed = std::move(failed)](QDBusPendingCallWatcher* call) {
                             if (call->isError()) failed();
                             call->deleteLater();
                         });
    };
}

FileManagerReveal::OpenFolder FileManagerReveal::systemOpenFolder() {
    return [](const QUrl& folder, std::function<void(bool)> done) {
        // The opener waits for xdg-open's answer off the GUI thread; the answer comes back to it.
        QThreadPool::globalInstance()->start([url = folder.toString().toStdString(), done = std::move(done)] {
            const bool opened = LinkOpener::open(url);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [done, opened] { done(opened); }, Qt::QueuedConnection);
        });
    };
}

}  // namespace velmora
