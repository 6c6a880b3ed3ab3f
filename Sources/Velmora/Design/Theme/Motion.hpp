// The one clock that the brand mark, the loaders and the shimmer animate
// from (seconds since 2001-01-01 UTC), and the reduce-motion setting, which
// follows the desktop's animation setting. Tests freeze the clock and advance
// it by hand, so every frame is reproducible.
#pragma once

#include <QObject>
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

public:
    // Follows the desktop's setting (the settings portal).
    explicit Motion(QObject* parent = nullptr);
    Motion(AnimationSetting& setting, QObject* parent);

    double now() const { return now_; }
    bool frozen() const { return frozen_; }
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);

    // Stops the clock at a time; advance() moves it on.
    Q_INVOKABLE void freeze(double seconds);
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void resume();

    // Reduce motion for a desktop setting: VELMORA_REDUCE_MOTION=1 (or 0)
    // wins; otherwise motion is reduced when the desktop turns animations off.
    static bool reduceMotionFor(const AnimationSetting& setting);
    // Seconds since 2001-01-01 00:00 UTC of the wall clock.
    static double wallClock();

Q_SIGNALS:
    void nowChanged();
    void reduceMotionChanged();

private:
    void tick();

    QTimer timer_;
    double now_ = 0;
    bool frozen_ = false;
    bool reduceMotion_ = false;
};

}  // namespace velmora
