// The click count of a press, as the platform would report it: a press that
// follows the previous one within the desktop's double-click interval and
// distance continues its series (2 for a double click, 3 and more for the
// clicks after), any other press starts a series of 1. Time comes from the
// caller, the application's one animation clock (Motion.now, in seconds),
// so tests step it by hand. A page keeps one counter for all the maps it
// shows in turn, so the third click of a triple click still counts 3 on the
// map that the double click opened.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>

namespace velmora {

class ClickCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Milliseconds and points; the desktop's settings (QStyleHints) by default.
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY settingsChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY settingsChanged)

public:
    explicit ClickCounter(QObject* parent = nullptr);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    double distance() const { return distance_; }
    void setDistance(double points);

    // The count of a press at the point and time (seconds).
    Q_INVOKABLE int press(double x, double y, double seconds);
    // Forgets the series: the next press counts 1.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void settingsChanged();

private:
    struct Press {
        QPointF point;
        double seconds = 0;
    };

    int interval_;
    double distance_;
    std::optional<Press> last_;
    int count_ = 0;
};

}  // namespace velmora
