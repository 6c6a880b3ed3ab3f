// What's New for the views: a card's pages on a clock the test moves (its
// wall clock and its timers together), and a controller over a temporary
// defaults file with notes, a version and a stored last-seen version of the
// test's choosing. Registered as "WhatsNewWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QTemporaryDir>

namespace velmora {
class WhatsNewCardState;
class WhatsNewController;
}  // namespace velmora

namespace velmora::test {

class TestClock;

class WhatsNewWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* pager READ pager CONSTANT)
    Q_PROPERTY(QObject* controller READ controllerObject NOTIFY controllerChanged)
    // The last-seen version as stored; empty when none.
    Q_PROPERTY(QString lastSeen READ lastSeen NOTIFY controllerChanged)

public:
    explicit WhatsNewWorld(QObject* parent = nullptr);
    ~WhatsNewWorld() override;

    QObject* pager() const;
    QObject* controllerObject() const;
    QString lastSeen() const;

    // Moves the wall clock and the timers to a moment (seconds; the clock starts at `start`).
    Q_INVOKABLE void at(double seconds);
    // Runs the calls due now (a turn of the event loop).
    Q_INVOKABLE void settle() { at(now_); }
    Q_INVOKABLE double now() const { return now_; }
    Q_INVOKABLE void setStart(double seconds);

    // A new controller: the running version, its notes ("" for none), the
    // last version seen ("" for none) and whether VELMORA_SHOW_WHATS_NEW=1.
    Q_INVOKABLE void start(const QString& version, const QString& notes, const QString& lastSeen,
                           bool forced);

Q_SIGNALS:
    void controllerChanged();

private:
    QTemporaryDir dir_;
    std::unique_ptr<TestClock> clock_;
    double start_ = 0;
    double now_ = 0;
    std::unique_ptr<WhatsNewCardState> pager_;
    std::unique_ptr<WhatsNewController> controller_;
};

}  // namespace velmora::test
