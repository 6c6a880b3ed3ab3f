// The update views' texts, for QML: the banner's title, button and tooltip,
// the Updates tab's status line, detail line, header and setting help, and
// the running build's version that the sidebar and the tab show. Phases
// are named as UpdaterController names them. A build that cannot update
// itself says so in the tab's header; the others name the tray where the
// macOS texts name the menu bar (through the words table in use).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Model/PlatformWords.hpp"
#include "Update/AppUpdatePhase.hpp"

namespace velmora {

class UpdateTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit UpdateTexts(QObject* parent = nullptr) : QObject(parent) {}

    // The build's version, "dev" when it has none.
    QString version() const;

    // The phase of a name and a version ("failed" takes the version as its message).
    static AppUpdatePhase phase(const QString& name, const QString& version);

    // "Velmora 2.0 is ready" ("2.0 is ready" when short); "" without a banner.
    Q_INVOKABLE QString bannerTitle(const QString& phase, const QString& version, bool isShort) const;
    // "Update", "Restart" or "".
    Q_INVOKABLE QString bannerAction(const QString& phase) const;
    Q_INVOKABLE QString bannerHelp(const QString& phase) const;
    Q_INVOKABLE QString status(const QString& phase, const QString& version, bool available) const;
    // "Version 0.1.0", with " · Checked 5 min ago" when available and checked.
    Q_INVOKABLE QString detail(const QString& version, const QDateTime& lastCheck, bool available,
                               const QDateTime& now) const;
    Q_INVOKABLE QString subtitle(bool available) const;
    Q_INVOKABLE QString info(bool available) const;
    Q_INVOKABLE QString automaticHelp() const;

    void setWords(const PlatformWords& words) { words_ = &words; }

private:
    const PlatformWords* words_ = &PlatformWords::system();
};

}  // namespace velmora
