// What an explain button stands for: a file-system path (absolute), a stored
// Docker location of a known kind ("docker://images"), or nothing. For a
// Docker location it also finds the clean command of the matching
// developer-cache row of the application state, described in fixed words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "Explain/ReclaimActionText.hpp"
#include "Model/DevCacheRecord.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ExplainTarget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY changed)
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // "file", "docker" or "" (nothing drawn).
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString dockerLabel READ dockerLabel NOTIFY changed)
    // The described command (does, afterwards, command); empty when none.
    Q_PROPERTY(QVariantMap dockerCommand READ dockerCommand NOTIFY changed)

public:
    explicit ExplainTarget(QObject* parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString& path);
    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    QString variant() const;
    QString dockerLabel() const;
    QVariantMap dockerCommand() const;

    // The clean command of the first row whose path equals `path` exactly,
    // described; nothing without such a row or with a stored command that
    // does not decode.
    static std::optional<ReclaimActionText> dockerCommandFor(const std::string& path,
                                                             const std::vector<DevCacheRecord>& devCaches);

Q_SIGNALS:
    void changed();

private:
    QString path_;
    QPointer<VelmoraAppState> state_;
    QMetaObject::Connection devCachesConnection_;
};

}  // namespace velmora
