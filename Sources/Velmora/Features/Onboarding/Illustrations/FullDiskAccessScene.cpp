// The access drawing's frames.
#include "Features/Onboarding/Illustrations/FullDiskAccessScene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Design/Theme/BrandRGB.hpp"
#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::FullDiskAccessScene {

namespace {

// Computes the access story from overlapping ramps over one clock, each given by a start and a
// length in seconds. frame() combines them into plain numbers, and the other functions turn those
// numbers into points, paths and looks, without shared state. The folder table ties the parts
// together: its index selects the connector, the unlock value and the look of one folder.
double p(double t, double start, double length) {
    return SceneTiming::ramp(t, start, length);
}

}  // namespace

using SceneTiming::inOut;
using SceneTiming::out;

const std::array<Folder, 3>& folders() {
    static const std::array<Folder, 3> all{{
        {"envelope.fill", "Mail", 0, {494, 46}},
        {"message.fill", "Messages", 2, {494, 98}},
        {"clock.arrow.circlepath", "Backups", 4, {494, 150}},
    }};
    return all;
}

Frame frame(double t, bool granted) {
    // A factor that falls from 1 at 5.6 s to 0 at 6.2 s and takes cursor, toggle, flow and folders
    // back together. It stays 1 once access is granted or for a time that is not finite, so the
    // finished picture holds.
    const double rewind = granted || !std::isfinite(t) ? 1 : 1 - inOut(p(t, 5.6, 0.6));
    Frame f;
    f.highlight = out(p(t, 0.10, 0.40));
    f.cursor = inOut(p(t, 0.35, 0.80)) * rewind;
    // The difference of two ramps: down from 1.15 to 1.27 s, held, then up from 1.32 to 1.47 s.
    // The toggle starts to move at 1.30 s, just before the release.
    f.press = out(p(t, 1.15, 0.12)) - out(p(t, 1.32, 0.15));
    f.on = out(p(t, 1.30, 0.30)) * rewind;
    f.flow = inOut(p(t, 1.55, 0.60)) * rewind;
    // The folders start 0.16 s apart, at 2.00, 2.16 and 2.32 s, the first while the accent is
    // still running until 2.15 s.
    for (std::size_t i = 0; i < 3; ++i)
        f.unlock[i] = SceneTiming::back(p(t, 2.00 + 0.16 * static_cast<double>(i), 0.45)) * rewind;
    return f;
}

QPointF cursorPoint(double travel) {
    // The sine is 0 at both ends, so the arc leaves them in place: travel 0 is (354, 173), 1 is
    // (296, 108), and 0.5 is (325, 130.5), 10 above the chord.
    return {354 + (296 - 354) * travel,
            173 + (108 - 173) * travel - 10 * std::sin(std::numbers::pi * travel)};
}

double cursorOpacity(double travel, bool granted) {
    return granted && travel >= 1 ? 0 : 1;
}

QPainterPath connector(int folder) {
    const double y = folders().at(static_cast<std::size_t>(folder)).centre.y();
    QPainterPath path(connectorOrigin);
    // The control points share their y with the start and the end, so the curve leaves and arrives
    // horizontally.
    path.cubicTo(QPointF(392, 104), QPointF(372, y), QPointF(442, y));
    return path;
}

FolderLook folderLook(int folder, double unlock) {
    const auto& entry = folders().at(static_cast<std::size_t>(folder));
    FolderLook look;
    look.open = unlock > 0.5;
    look.opacity = 0.75 + 0.25 * unlock;
    look.fill = BrandRGB::mix(BrandPalette::velTone, IllustrationInk::tile(entry.ink, 1), unlock).color();
    look.symbolOpacity = 0.35 + 0.65 * unlock;
    // Swells to 1.18 at half way and returns to 1. The cap matters because unlock may overshoot 1,
    // where the sine would turn negative and shrink the badge.
    look.badgeScale = unlock <= 0 ? 1 : 1 + 0.18 * std::sin(std::numbers::pi * std::min(unlock, 1.0));
    return look;
}

QPainterPath folderShape(const QRectF& rect) {
    const double w = 0.42 * rect.width(), h = 0.16 * rect.height();
    const double minX = rect.left(), minY = rect.top(), maxX = rect.right(), maxY = rect.bottom();
    // Runs clockwise from below the upper left corner. The control points sit on the sharp
    // corners, so the rounding begins 5 before them, whatever the size.
    QPainterPath path(QPointF(minX, minY + 5));
    path.quadTo(QPointF(minX, minY), QPointF(minX + 5, minY));
    path.lineTo(minX + w - 4, minY);
    // The tab's slope: from 4 before its width to 4 past it, dropping by h to the top edge of the
    // body.
    path.quadTo(QPointF(minX + w + 1, minY), QPointF(minX + w + 4, minY + h));
    path.lineTo(maxX - 5, minY + h);
    path.quadTo(QPointF(maxX, minY + h), QPointF(maxX, minY + h + 5));
    path.lineTo(maxX, maxY - 5);
    path.quadTo(QPointF(maxX, maxY), QPointF(maxX - 5, maxY));
    path.lineTo(minX + 5, maxY);
    path.quadTo(QPointF(minX, maxY), QPointF(minX, maxY - 5));
    path.closeSubpath();
    return path;
}

}  // namespace velmora::FullDiskAccessScene
