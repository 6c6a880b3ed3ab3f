// A toast center of its own for the toast overlay's views: toasts shown by
// their route's name ("event", "rule", "scanResults", "devCaches", "notice"),
// dismissals on a test clock that never moves, and the routes a click followed.
// Registered as "ToastWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

Q_MOC_INCLUDE("Services/Watch/WatchToastCenter.hpp")

namespace velmora {
class WatchToastCenter;
}

namespace velmora::test {

class TestClock;

class ToastWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::WatchToastCenter* center READ center CONSTANT)
    // The routes clicks followed, oldest first.
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    explicit ToastWorld(QObject* parent = nullptr);
    ~ToastWorld() override;

    WatchToastCenter* center() const { return center_; }
    QStringList opened() const { return opened_; }

    // Shows a toast for `seconds` with the route of that name.
    Q_INVOKABLE void show(const QString& title, const QString& body, const QString& route, int seconds = 8);

Q_SIGNALS:
    void openedChanged();

private:
    void record(const QString& route);

    std::unique_ptr<TestClock> clock_;
    WatchToastCenter* center_;
    QStringList opened_;
};

}  // namespace velmora::test
