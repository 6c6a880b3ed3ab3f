// The disk usage bar's two rules: the fill's width on a track (the fraction
// kept within 0...1, never under 6 points) and the whole percentage its
// accessible name reads (halves away from zero).
#pragma once

#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class DiskUsageRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double minimumFill = 6;

    explicit DiskUsageRules(QObject* parent = nullptr);

    static double fillWidth(double fraction, double trackWidth);
    // 0 for a fraction that is not finite; kept within 0...100.
    static std::int64_t percent(double fraction);

    Q_INVOKABLE double fill(double fraction, double trackWidth) const {
        return fillWidth(fraction, trackWidth);
    }
    // "Disk 42 percent used".
    Q_INVOKABLE QString accessibleName(double fraction) const;
};

}  // namespace velmora
