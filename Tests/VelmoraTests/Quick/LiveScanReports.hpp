// The workflow's reports as the view tests and the gallery feed them to a real
// live scan progress: times on the views' clock (seconds since 2001), and an
// estimate of seconds left that is none when undefined or null.
#pragma once

#include <chrono>
#include <cstdint>

#include <QString>
#include <QVariant>

#include "State/LiveScanProgress.hpp"

namespace velmora::test::LiveScanReports {

// A time of the views' clock.
inline Date clockDate(double seconds) {
    constexpr double unixOf2001 = 978307200.0;
    return Date(std::chrono::microseconds(static_cast<std::int64_t>((seconds + unixOf2001) * 1'000'000)));
}

// A scan of that kind begins at the clock's start.
inline void begin(LiveScanProgress& live, const QString& kind) {
    live.setKind(kind.toStdString());
    live.reset(clockDate(0));
}

// The workflow reports its phase (0...5), overall fraction and estimate at a time of the clock.
inline void report(LiveScanProgress& live, int phase, double fraction, const QVariant& secondsLeft,
                   double clockSeconds) {
    ScanWorkflowProgress progress;
    progress.phase = static_cast<ScanWorkflowProgress::Phase>(phase);
    ScanOverallProgress overall;
    overall.fraction = fraction;
    if (secondsLeft.isValid() && !secondsLeft.isNull()) overall.secondsLeft = secondsLeft.toDouble();
    progress.overall = overall;
    live.apply(progress, clockDate(clockSeconds));
}

}  // namespace velmora::test::LiveScanReports
