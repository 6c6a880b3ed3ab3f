// The time the Updates tab's detail line ("Checked 5 minutes ago") is written
// for: read when the tab comes on screen and again every 30 s while it shows,
// through one delayed call at a time (a timer of this object unless the tests
// give a schedule and a clock of their own). Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "Model/Date.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class UpdateDetailClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whether the tab shows: reads the time at once and keeps it fresh.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QDateTime now READ nowTime NOTIFY nowChanged)

public:
    static constexpr std::chrono::milliseconds interval{30000};

    explicit UpdateDetailClock(QObject* parent = nullptr);
    ~UpdateDetailClock() override;

    bool running() const { return running_; }
    void setRunning(bool running);
    const Date& now() const { return now_; }
    QDateTime nowTime() const;
    // Where the refreshes run and what time they read; a running clock reads
    // the new clock at once and waits a whole interval on the new schedule.
    void drive(DelayedCall::Schedule schedule, std::function<Date()> clock);

Q_SIGNALS:
    void runningChanged();
    void nowChanged();

private:
    void read();
    void scheduleNext();

    bool running_ = false;
    Date now_;
    DelayedCall::Schedule schedule_;
    std::function<Date()> clock_;
    std::unique_ptr<DelayedCall> next_;
    std::unique_ptr<DelayedCall> spent_;
};

}  // namespace velmora
