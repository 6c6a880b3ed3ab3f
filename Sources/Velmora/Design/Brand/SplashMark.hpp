// The launch animation's picture at a time: the mark drawn in the frame's
// state, and the frame's other numbers for the glow, words and tagline.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Brand/LedgerMarkView.hpp"
#include "Design/Brand/SplashTimeline.hpp"

namespace velmora {

// Exposes one stored splash frame to QML as separate numbers, while the inherited view paints that
// frame's mark. Setting the time replaces the whole frame, and the property getters only read from
// it. The invokable functions take their own times and compute fresh frames, so they do not
// disturb what is shown.
class SplashMark : public velmora::LedgerMarkView {
    Q_OBJECT
    QML_ELEMENT
    // Seconds since the splash started.
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY frameChanged)
    Q_PROPERTY(double markScale READ markScale NOTIFY frameChanged)
    Q_PROPERTY(double glowOpacity READ glowOpacity NOTIFY frameChanged)
    Q_PROPERTY(double glowScale READ glowScale NOTIFY frameChanged)
    Q_PROPERTY(double velOpacity READ velOpacity NOTIFY frameChanged)
    Q_PROPERTY(double velOffset READ velOffset NOTIFY frameChanged)
    Q_PROPERTY(double moraOpacity READ moraOpacity NOTIFY frameChanged)
    Q_PROPERTY(double moraOffset READ moraOffset NOTIFY frameChanged)
    Q_PROPERTY(double taglineOpacity READ taglineOpacity NOTIFY frameChanged)
    Q_PROPERTY(bool isFinalFrame READ isFinalFrame NOTIFY frameChanged)

public:
    explicit SplashMark(QQuickItem* parent = nullptr);

    double time() const { return time_; }
    void setTime(double seconds);
    // The base view's tileRect() already includes this scale.
    double markScale() const { return frame_.mark.scale; }
    double glowOpacity() const { return frame_.glowOpacity; }
    double glowScale() const { return frame_.glowScale; }
    double velOpacity() const { return frame_.velWord.opacity; }
    double velOffset() const { return frame_.velWord.offsetY; }
    double moraOpacity() const { return frame_.moraWord.opacity; }
    double moraOffset() const { return frame_.moraWord.offsetY; }
    double taglineOpacity() const { return frame_.taglineOpacity; }
    // Compares the frame's contents, not the time, so it stays true for later times that produce
    // the same frame.
    bool isFinalFrame() const { return frame_ == SplashTimeline::finalFrame(); }

    // A tile's opacity and scale in the frame at a time (for the tests).
    Q_INVOKABLE double frameTileOpacity(double seconds, int tile) const;
    Q_INVOKABLE double frameTileScale(double seconds, int tile) const;
    Q_INVOKABLE double frameMarkScale(double seconds) const { return SplashTimeline::frame(seconds).mark.scale; }
    Q_INVOKABLE bool frameEqualsFinal(double seconds) const {
        return SplashTimeline::frame(seconds) == SplashTimeline::finalFrame();
    }
    // Times after the last track has ended compare equal, because progress is clamped: 3 and 9
    // give the same frame.
    Q_INVOKABLE bool framesEqual(double first, double second) const {
        return SplashTimeline::frame(first) == SplashTimeline::frame(second);
    }

Q_SIGNALS:
    // Serves every property of this class, as a new time replaces all their values together.
    void frameChanged();

private:
    double time_ = 0;
    // Must match the initial time of 0, because setTime(0) on a new object returns early and would
    // not compute it.
    SplashFrame frame_ = SplashTimeline::frame(0);
};

}  // namespace velmora
