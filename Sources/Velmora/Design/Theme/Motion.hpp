// The one clock that the brand mark, the loaders and the shimmer animate
// from (seconds since 2001-01-01 UTC), and the reduce-motion setting, which
// follows the desktop's animation setting. Tests freeze the clock and advance
// it by hand, so every frame is reproducible.
//
// The clock ticks (about sixty times a second) only while something on a
// shown window animates from it: each such view holds it through a
// MotionHold. With no hold it is still and a still window draws no frame;
// `now` then reads the wall clock afresh, so a view that notes the time an
// animation starts never notes a stale one.
#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class AnimationSetting;

class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool frozen READ frozen NOTIFY nowChanged)
    // Whether the clock ticks now: some view holds it and it is not frozen.
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)
    // How many views hold the clock.
    Q_PROPERTY(int holds READ holds NOTIFY tickingChanged)

public:
    // Follows the desktop's setting (the settings portal).
    explicit Motion(QObject* parent = nullptr);
    Motion(AnimationSetting& setting, QObject* parent);

    double now() const;
    bool frozen() const { return frozen_; }
    bool ticking() const { return timer_.isActive(); }
    int holds() const { return static_cast<int>(holders_.size()); }
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);

    // Stops the clock at a time; advance() moves it on.
    Q_INVOKABLE void freeze(double seconds);
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void resume();

    // A view that animates from the clock holds it while it does; the clock
    // ticks while any holder does. Holding twice counts once.
    void hold(const QObject* holder);
    void release(const QObject* holder);

    // Reduce motion for a desktop setting: VELMORA_REDUCE_MOTION=1 (or 0)
    // wins; otherwise motion is reduced when the desktop turns animations off.
    static bool reduceMotionFor(const AnimationSetting& setting);
    // Seconds since 2001-01-01 00:00 UTC of the wall clock.
    static double wallClock();

Q_SIGNALS:
    void nowChanged();
    void reduceMotionChanged();
    void tickingChanged();

private:
    void tick();
    // Starts or stops the timer for the holds and the freeze.
    void updateTimer();

    QTimer timer_;
    QSet<const QObject*> holders_;
    double now_ = 0;
    bool frozen_ = false;
    bool reduceMotion_ = false;
};

}  // namespace velmora
