// The splash's frame follows its time; the mark repaints with it.
#include "Design/Brand/SplashMark.hpp"

namespace velmora {

// Keeps one splash frame for the current time and passes its mark to the base view. setTime()
// replaces both before it signals, so listeners read matching values. The tile queries compute a
// separate frame and leave the shown one alone.
SplashMark::SplashMark(QQuickItem* parent) : LedgerMarkView(parent) {
    setMarkState(frame_.mark);
}

void SplashMark::setTime(double seconds) {
    if (seconds == time_) return;
    time_ = seconds;
    frame_ = SplashTimeline::frame(seconds);
    setMarkState(frame_.mark);
    Q_EMIT frameChanged();
}

double SplashMark::frameTileOpacity(double seconds, int tile) const {
    if (tile < 0 || tile > 6) return 0;
    return SplashTimeline::frame(seconds).mark.tiles[static_cast<std::size_t>(tile)].opacity;
}

double SplashMark::frameTileScale(double seconds, int tile) const {
    if (tile < 0 || tile > 6) return 0;
    return SplashTimeline::frame(seconds).mark.tiles[static_cast<std::size_t>(tile)].scale;
}

}  // namespace velmora
