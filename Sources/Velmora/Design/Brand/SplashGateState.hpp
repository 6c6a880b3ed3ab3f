// Whether the launch animation has played in this run: set when a splash
// finishes and never reset, so a window opened later shows no splash.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class SplashGateState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasPlayed READ played WRITE setPlayed NOTIFY hasPlayedChanged)

public:
    explicit SplashGateState(QObject* parent = nullptr);

    // Process-wide, shared by every engine.
    static bool hasPlayed();
    static void setHasPlayed(bool played);
    // Back to "not played", for the tests of a fresh run.
    Q_INVOKABLE void resetForTesting() { setPlayed(false); }

    bool played() const { return hasPlayed(); }
    void setPlayed(bool played);

Q_SIGNALS:
    void hasPlayedChanged();
};

}  // namespace velmora
