// What an AI client's icon draws: the application's own icon when its
// desktop file is known and names a drawable icon; without a desktop file a
// terminal tile for the command-line clients (Claude Code, Codex); else the
// initial tile of the client's name on the colour of its raw id.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class AgentClientIconInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The client's raw id ("claudeCode", "cursor", …).
    Q_PROPERTY(QString client READ client WRITE setClient NOTIFY changed)
    // The desktop file detection found, empty for none.
    Q_PROPERTY(QString appURL READ appURL WRITE setAppURL NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool terminal READ terminal NOTIFY changed)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)

public:
    using QObject::QObject;

    QString client() const { return client_; }
    void setClient(const QString& client);
    QString appURL() const { return appURL_; }
    void setAppURL(const QString& url);
    // The display name; the raw text for an unknown id.
    QString name() const;
    bool terminal() const;
    QString imageSource() const;

Q_SIGNALS:
    void changed();

private:
    QString client_;
    QString appURL_;
};

}  // namespace velmora
