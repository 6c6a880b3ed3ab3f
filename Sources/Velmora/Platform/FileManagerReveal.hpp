// Shows files and folders selected in the desktop's file manager:
// org.freedesktop.FileManager1.ShowItems with every item in one call; where
// no file manager answers that call, the folder holding the first item opens
// (never the item itself, which an opener could run); where nothing opens
// it either, `failed` carries the one sentence to show. Both ways are
// injectable; the shared object serves the views (QML's singleton).
//
// Threading: GUI thread; neither the bus call nor the opener blocks it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QQmlEngine;
class QJSEngine;

namespace velmora {

class FileManagerReveal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Hands the item URIs to the file manager; calls `failed` (on the GUI
    // thread) when it cannot take them.
    using ShowItems = std::function<void(const QStringList& uris, std::function<void()> failed)>;
    // Opens the folder; `done` learns, on the GUI thread, whether something opened it.
    using OpenFolder = std::function<void(const QUrl& folder, std::function<void(bool opened)> done)>;

    FileManagerReveal(ShowItems showItems, OpenFolder openFolder, QObject* parent = nullptr);

    static FileManagerReveal& shared();
    static FileManagerReveal* create(QQmlEngine* engine, QJSEngine* script);
    // Tests put their own ways in (and the system's back with no arguments).
    void setWays(ShowItems showItems = {}, OpenFolder openFolder = {});

    void reveal(const std::vector<std::string>& paths);
    // A path as QtPath carries it, or a file URL.
    Q_INVOKABLE void reveal(const QString& path);

    // The session bus's FileManager1, and the desktop's opener (xdg-open) for the folder.
    static ShowItems systemShowItems();
    static OpenFolder systemOpenFolder();

    // "Could not show the item: no file manager is available."
    static QString failureSentence();

Q_SIGNALS:
    void failed(const QString& sentence);

private:
    ShowItems showItems_;
    OpenFolder openFolder_;
};

}  // namespace velmora
