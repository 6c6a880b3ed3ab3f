// Stand-ins for the objects the views read: an application state over an
// empty temporary index whose scan fields the tests set directly (made in C++
// only), and the application's command list. Registered as "VelmoraFakes".
#pragma once

#include <filesystem>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include "State/VelmoraAppState.hpp"

class QQmlEngine;

namespace velmora {
class AppCommands;
}

namespace velmora::test {

class FakeAppState : public VelmoraAppState {
    Q_OBJECT
    Q_PROPERTY(QString currentScanId MEMBER currentScanId NOTIFY changed)
    Q_PROPERTY(int scanCount MEMBER scanCount NOTIFY changed)
    Q_PROPERTY(int restores MEMBER restores NOTIFY changed)

public:
    // The index and the defaults file in `folder`, reads on `pool`; with
    // `watches`, a disk watch of its own over them (started by nobody, so it
    // never samples) where the application has one, else the idle watch.
    FakeAppState(const std::filesystem::path& folder, QThreadPool& pool, bool watches = false);

    QString currentScanId;
    int scanCount = 0;
    int restores = 0;

    Q_INVOKABLE void restoreLastScan() { ++restores; }

Q_SIGNALS:
    void changed();
};

// The application's command list with recording actions, as the application
// wires it: the settings, hide, close and quit entries have actions, the
// entries whose owners come later have none until wireOwners(). Closing closes
// `window`; every action that ran is appended to `ran`.
class FakeCommands : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* commands READ commandsObject CONSTANT)
    Q_PROPERTY(bool tray READ tray WRITE setTray NOTIFY changed)
    Q_PROPERTY(QObject* window MEMBER window NOTIFY changed)
    Q_PROPERTY(QStringList ran MEMBER ran NOTIFY changed)
    Q_PROPERTY(int aboutRequests MEMBER aboutRequests NOTIFY changed)
    // As the application's: no welcome guide's controller here.
    Q_PROPERTY(QObject* onboarding READ onboarding CONSTANT)

public:
    explicit FakeCommands(QObject* parent = nullptr);

    QObject* onboarding() const { return nullptr; }

    QObject* commandsObject() const;
    bool tray() const;
    void setTray(bool tray);

    // Gives the later owners' entries (Welcome Guide, updates, support) their actions.
    Q_INVOKABLE void wireOwners();
    // Takes an entry's action away (it hides).
    Q_INVOKABLE void unwire(const QString& id);
    Q_INVOKABLE void setEnabled(const QString& id, bool enabled);

    QObject* window = nullptr;
    QStringList ran;
    int aboutRequests = 0;

Q_SIGNALS:
    void changed();

private:
    void record(const char* id);

    AppCommands* commands_ = nullptr;
};

void registerQuickFakes(QQmlEngine& engine);

}  // namespace velmora::test
