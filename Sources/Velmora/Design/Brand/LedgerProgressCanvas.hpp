// The scan's progress mark: one coloured tile lit per finished phase (0 to 4
// while scanning, 5 when complete), the next tile breathing while work goes
// on, and each change of phase animated from what was on screen over 0.5 s,
// all from the shared clock (`time`, seconds since 2001).
#pragma once

#include <optional>

#include "Design/Brand/LedgerMarkView.hpp"
#include "Design/Brand/LedgerTimelines.hpp"

namespace velmora {

class LedgerProgressCanvas : public velmora::LedgerMarkView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int phaseIndex READ phaseIndex WRITE setPhaseIndex NOTIFY phaseIndexChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY changed)
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    // A change of phase is being animated.
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
    // Whether the mark still needs frames: a transition, or breathing while loading.
    Q_PROPERTY(bool running READ running NOTIFY animatingChanged)
    Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY phaseIndexChanged)

public:
    explicit LedgerProgressCanvas(QQuickItem* parent = nullptr);

    int phaseIndex() const { return input_.phaseIndex; }
    void setPhaseIndex(int phase);
    bool loading() const { return input_.loading; }
    void setLoading(bool on);
    double time() const { return time_; }
    void setTime(double seconds);
    bool reduceMotion() const { return input_.reduceMotion; }
    void setReduceMotion(bool on);
    bool animating() const { return input_.animating; }
    bool running() const;
    QString accessibleValue() const;

Q_SIGNALS:
    void phaseIndexChanged();
    void changed();
    void animatingChanged();

protected:
    void componentComplete() override;

private:
    void refresh();

    LedgerProgressTimeline::Input input_;
    double time_ = 0;
    bool shown_ = false;
};

}  // namespace velmora
