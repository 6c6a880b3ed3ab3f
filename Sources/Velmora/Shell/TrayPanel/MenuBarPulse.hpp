// The pulse of the tray glyph's active tile while a scan runs: a raised
// cosine of 2 seconds sampled every 1/6 second on the state's schedule and
// clock, kept in fifths so that the glyph changes a few times a second at
// most. Idle (level 0, no timer) when no scan runs or motion is reduced.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>

#include "Model/Date.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class MenuBarPulse : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ level NOTIFY levelChanged)

public:
    static constexpr std::chrono::milliseconds tickInterval{167};

    MenuBarPulse(DelayedCall::Schedule schedule, std::function<Date()> now, QObject* parent = nullptr);

    // One of 0, 0.2, 0.4, 0.6, 0.8, 1.
    double level() const { return level_; }
    bool isRunning() const { return timer_ != nullptr; }
    // Starts the ticks for a running scan unless motion is reduced; stops
    // them (level 0) otherwise.
    void setRunning(bool running, bool reduceMotion);
    // The level for the time since the pulse began; notifies only on a change.
    void tick();

Q_SIGNALS:
    void levelChanged();

private:
    void arm();
    void setLevel(double level);

    DelayedCall::Schedule schedule_;
    std::function<Date()> now_;
    std::unique_ptr<DelayedCall> timer_;
    std::unique_ptr<DelayedCall> fired_;
    Date startedAt_{};
    double level_ = 0;
};

}  // namespace velmora
