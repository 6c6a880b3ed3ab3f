// A wall clock and a schedule the test moves, for views whose time-based
// refreshes run on an injected clock: drive(clock) hands both to an
// UpdateDetailClock; the time starts at 2026-05-12 10:00:00 UTC.
// Registered as "ClockWorld".
#pragma once

#include <memory>

#include <QObject>

#include "Model/Date.hpp"

namespace velmora::test {

class TestClock;

class ClockWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(double nowMs READ nowMs NOTIFY changed)
    // Delayed calls still waiting.
    Q_PROPERTY(int pending READ pending NOTIFY changed)

public:
    explicit ClockWorld(QObject* parent = nullptr);
    ~ClockWorld() override;

    double nowMs() const;
    int pending() const;

    Q_INVOKABLE void drive(QObject* clock);
    // Moves the time on and runs the calls that fall due.
    Q_INVOKABLE void advance(int milliseconds);

Q_SIGNALS:
    void changed();

private:
    Date now() const;

    std::unique_ptr<TestClock> clock_;
};

}  // namespace velmora::test
