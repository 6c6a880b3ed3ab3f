#include "Platform/FileManagerReveal.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QQmlEngine>

namespace velmora {

FileManagerReveal::FileManagerReveal(ShowItems showItems, OpenFolder openFolder, QObject* parent)
    : QObject(parent), showItems_(std::move(showItems)), openFolder_(std::move(openFolder)) {}

FileManagerReveal& FileManagerReveal::shared() {
    static FileManagerReveal* reveal = new FileManagerReveal(systemShowItems(), systemOpenFolder());
    return *reveal;
}

FileManagerReveal* FileManagerReveal::create(QQmlEngine*, QJSEngine*) {
    auto* reveal = &shared();
    QJSEngine::setObjectOwnership(reveal, QJSEngine::CppOwnership);
    return reveal;
}

void FileManagerReveal::setWays(ShowItems showItems, OpenFolder openFolder) {
    showItems_ = showItems ? std::move(showItems) : systemShowItems();
    openFolder_ = openFolder ? std::move(openFolder) : systemOpenFolder();
}

void FileManagerReveal::reveal(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    QStringList uris;
    for (const auto& path : paths)
        uris.push_back(QUrl::fromLocalFile(QString::fromStdString(path)).toString());
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(paths.front())).absolutePath());
    showItems_(uris, [open = openFolder_, folder] { open(folder); });
}

void FileManagerReveal::reveal(const QString& path) {
    reveal(std::vector<std::string>{path.toStdString()});
}

FileManagerReveal::ShowItems FileManagerReveal::systemShowItems() {
    return [](const QStringList& uris, std::function<void()> failed) {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            failed();
            return;
        }
        auto message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        message << uris << QString();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 5000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [failed = std::move(failed)](QDBusPendingCallWatcher* call) {
                             if (call->isError()) failed();
                             call->deleteLater();
                         });
    };
}

FileManagerReveal::OpenFolder FileManagerReveal::systemOpenFolder() {
    return [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
}

}  // namespace velmora
