// The boot screen's texts for QML (IndexBootScreen.updateLine(...)): the
// progress line of the one-time update and the free-space line.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class IndexBootScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit IndexBootScreen(QObject* parent = nullptr);

    // "One time, about 9 min" while more than 20 seconds remain, else
    // "One time, almost done" (also once the estimate is overrun).
    static std::string updateLine(double estimate, std::optional<std::chrono::system_clock::time_point> startedAt,
                                  std::chrono::system_clock::time_point now);
    // "Needs 3.22 GB free, 1.50 GB available".
    static std::string spaceLine(std::int64_t required, std::int64_t available);

    // From QML: times in milliseconds since the Unix epoch, a start below 0 for none.
    Q_INVOKABLE QString updateLine(double estimate, double startedAtMs, double nowMs) const;
    Q_INVOKABLE QString spaceLine(double required, double available) const;
};

}  // namespace velmora
