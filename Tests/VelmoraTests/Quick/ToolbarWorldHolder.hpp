// The base of the fakes that build their scenes over a ToolbarWorld's real
// application state: QML hands them the world as their `world`.
#pragma once

#include <QObject>
#include <QPointer>

namespace velmora {
class VelmoraAppState;
}

namespace velmora::test {

class ToolbarWorld;

class ToolbarWorldHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* world READ worldObject WRITE setWorldObject NOTIFY worldChanged)

public:
    explicit ToolbarWorldHolder(QObject* parent = nullptr);

    QObject* worldObject() const;
    void setWorldObject(QObject* world);

Q_SIGNALS:
    void worldChanged();

protected:
    // The world's application state; null without a world.
    VelmoraAppState* appState() const;
    // Runs once a different world is set, before worldChanged.
    virtual void worldSet() {}

    QPointer<ToolbarWorld> world_;
};

}  // namespace velmora::test
