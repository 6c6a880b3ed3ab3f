// The welcome tour's course: from 2.8 s after it is shown it plays the three
// features one after another, 3.5 s each, looping; pointing at the item column
// pauses it (a feature chosen by a click under the pointer plays on and then
// holds full), leaving resumes it, a click plays that feature from 0; under
// reduce motion it never starts and a click only moves the highlight. Only
// the start, `select` and `hover` look at reduce motion, so a feature timer
// already pending still moves the tour on. Time is read from a wall clock in
// seconds; the feature's end is one delayed call, so nothing polls.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "State/DelayedCall.hpp"
#include "State/PageClock.hpp"

namespace velmora {

class WelcomeTourState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The active feature's raw value (preview 0, trash 1, local 2).
    Q_PROPERTY(int active READ active NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering NOTIFY changed)
    Q_PROPERTY(bool playingClick READ playingClick NOTIFY changed)
    // Started, resumed and not under reduce motion: the drawing follows the clock.
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(double banked READ banked NOTIFY changed)

public:
    static constexpr double featureLength = 3.5;
    static constexpr double startDelay = 2.8;

    // On the application's timers and wall clock.
    explicit WelcomeTourState(QObject* parent = nullptr);
    WelcomeTourState(DelayedCall::Schedule schedule, PageClock::Now now, QObject* parent = nullptr);

    int active() const { return active_; }
    bool started() const { return started_; }
    bool hovering() const { return hovering_; }
    bool playingClick() const { return playingClick_; }
    bool running() const { return !reduceMotion_ && started_ && clock_.running(); }
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    double banked() const { return clock_.banked(); }
    const PageClock& clock() const { return clock_; }

    // The tour came on screen: the start, unless motion is reduced.
    Q_INVOKABLE void show();
    Q_INVOKABLE void select(int feature);
    Q_INVOKABLE void hover(bool isHovering);
    Q_INVOKABLE void advance();

    // The ring's fill at a moment (full under reduce motion).
    Q_INVOKABLE double progress(double at) const;
    // The seconds played of the active feature for the drawing; NaN before
    // the start and under reduce motion (the drawing shows no feature).
    Q_INVOKABLE double featureTime(double at) const;

Q_SIGNALS:
    void changed();

private:
    void featureEnded();

    DelayedCall::Schedule schedule_;
    PageClock clock_;
    std::unique_ptr<DelayedCall> start_;
    int active_ = 0;
    bool started_ = false;
    bool hovering_ = false;
    bool playingClick_ = false;
    bool reduceMotion_ = false;
};

}  // namespace velmora
