// The disk watch chart's drawing and handles as values.
#include "Features/DiskWatch/DiskWatchChartGeometry.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora {

namespace {

constexpr double secondsPerDay = 86'400;

double seconds(Date date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

DiskWatchChartGeometry::DiskWatchChartGeometry(Input input) : input_(std::move(input)) {
    domain_ = input_.frozen ? *input_.frozen
                            : DiskWatchChart::domain(input_.points, input_.capacity,
                                                     input_.floorBytes + input_.reservedBytes);
    const auto& points = input_.points;
    if (input_.forecast && points.size() >= 2 && points.back().date > points.front().date) {
        const double recorded = seconds(points.back().date) - seconds(points.front().date);
        const double reach = std::max(0.6 * recorded / secondsPerDay, 0.0);
        segment_ = input_.forecast->segment(reach);
        future_ = segment_->days * secondsPerDay;
    }
}

std::int64_t DiskWatchChartGeometry::todayUsed() const {
    return input_.points.empty() ? 0 : input_.points.back().used;
}

std::int64_t DiskWatchChartGeometry::shownFloor() const {
    if (input_.drag && input_.drag->threshold == WatchThreshold::floor) return input_.drag->bytes;
    return input_.floorBytes;
}

std::int64_t DiskWatchChartGeometry::shownGrowth() const {
    if (input_.drag && input_.drag->threshold == WatchThreshold::growth) return input_.drag->bytes;
    return input_.growthBytes;
}

bool DiskWatchChartGeometry::isActive() const {
    return input_.hovering || input_.editing || input_.focus.has_value() || input_.drag.has_value();
}

bool DiskWatchChartGeometry::belowFloor() const {
    return !input_.points.empty() && shownFloor() >= 1 &&
           input_.capacity - input_.reservedBytes - input_.points.back().used < shownFloor();
}

double DiskWatchChartGeometry::x(Date date) const {
    const double plotWidth = std::max(input_.width - gutter, 1.0);
    const auto& points = input_.points;
    if (points.empty() || !(points.back().date > points.front().date)) return plotWidth;
    const double first = seconds(points.front().date);
    const double range = seconds(points.back().date) - first + future_;
    return (seconds(date) - first) / range * plotWidth;
}

double DiskWatchChartGeometry::y(double bytes) const {
    const double inset = topInset(input_.editing);
    const double plotHeight = std::max(input_.height - inset, 1.0);
    const double span = std::max(domain_.upper - domain_.lower, 1.0);
    return inset + (1 - (bytes - domain_.lower) / span) * plotHeight;
}

std::optional<DiskWatchChartGeometry::Point> DiskWatchChartGeometry::lastPoint() const {
    if (input_.points.empty()) return std::nullopt;
    const auto& last = input_.points.back();
    return Point{x(last.date), y(static_cast<double>(last.used))};
}

std::vector<DiskWatchChartGeometry::Point> DiskWatchChartGeometry::linePoints() const {
    std::vector<Point> out;
    out.reserve(input_.points.size());
    for (const auto& point : input_.points)
        out.push_back({x(point.date), y(static_cast<double>(point.used))});
    return out;
}

std::optional<DiskWatchChartGeometry::ForecastEnd> DiskWatchChartGeometry::forecastEnd() const {
    if (!segment_ || !(segment_->days > 0) || input_.points.empty()) return std::nullopt;
    const Date end =
        input_.points.back().date + std::chrono::duration_cast<Date::duration>(
                                        std::chrono::duration<double>(segment_->days * secondsPerDay));
    const auto level = std::min(segment_->usedBytes, fullBytes());
    return ForecastEnd{{x(end), y(static_cast<double>(level))}, segment_->reachesCapacity};
}

DiskWatchChartGeometry::Point DiskWatchChartGeometry::forecastLabelCenter(const ForecastEnd& end) const {
    double labelY = end.reachesCapacity ? end.at.y + 13 : std::max(end.at.y - 11, capY() + 10);
    if (shownFloor() > 0) {
        const double line = floorY();
        if (std::abs(labelY - line) < 9 || (end.reachesCapacity && labelY < line)) labelY = line + 12;
    }
    const double labelX = std::min(std::max(end.at.x + 18, 60.0), input_.width - 4 - 46);
    return {labelX, labelY};
}

std::optional<DiskWatchChartGeometry::Rect> DiskWatchChartGeometry::floorBand() const {
    if (shownFloor() < 1) return std::nullopt;
    return Rect{0, capY(), input_.width, std::max(floorY() - capY(), 0.0)};
}

DiskWatchChartGeometry::Paint DiskWatchChartGeometry::floorBandPaint() const {
    if (belowFloor()) return {"danger", 0.1};
    return {"white", isActive() ? 0.035 : 0.022};
}

std::optional<DiskWatchChartGeometry::Paint> DiskWatchChartGeometry::floorLine() const {
    if (shownFloor() < 1) return std::nullopt;
    if (belowFloor()) return Paint{"danger", 0.8};
    return Paint{isActive() ? "fg2" : "fg3", 1};
}

std::optional<DiskWatchChartGeometry::ForecastLine> DiskWatchChartGeometry::forecastLine() const {
    const auto end = forecastEnd();
    const auto last = lastPoint();
    if (!end || !last) return std::nullopt;
    const double opacity = input_.forecast->isConfident() ? 0.6 : 0.35;
    return ForecastLine{*last, end->at, {"fg2", opacity}, end->reachesCapacity};
}

double DiskWatchChartGeometry::growthTopY() const {
    const double top = std::min(static_cast<double>(fullBytes()),
                                static_cast<double>(todayUsed()) + static_cast<double>(shownGrowth()));
    return y(top);
}

std::optional<DiskWatchChartGeometry::GrowthMarker> DiskWatchChartGeometry::growthMarker() const {
    const auto last = lastPoint();
    if (!isActive() || !last) return std::nullopt;
    const double topY = growthTopY();
    const double barX = last->x + 16;
    const double height = std::max(last->y - topY, 0.0);
    GrowthMarker marker;
    marker.bar = {barX - 4 - 4, (last->y + topY) / 2 - height / 2, 8, height};
    marker.bracket = {{last->x + 5, last->y}, {barX, last->y}, {barX, topY}, {barX - 8, topY}};
    marker.color = input_.growthAlert ? "warn" : "fg2";
    return marker;
}

std::optional<DiskWatchChartGeometry::Point> DiskWatchChartGeometry::capacityLabelCenter() const {
    if (!input_.editing || !(growthTopY() > capY() + 40)) return std::nullopt;
    return Point{input_.width - 24, capY() - 9};
}

bool DiskWatchChartGeometry::floorLabelShown() const {
    return input_.editing || (input_.drag && input_.drag->threshold == WatchThreshold::floor) ||
           input_.focus == WatchThreshold::floor;
}

bool DiskWatchChartGeometry::growthLabelShown() const {
    return input_.editing || (input_.drag && input_.drag->threshold == WatchThreshold::growth) ||
           input_.focus == WatchThreshold::growth;
}

std::string DiskWatchChartGeometry::floorHandleText() const {
    return shownFloor() < 1 ? L10n::tr("Off") : GrowthExplainer::shortBytes(shownFloor());
}

std::string DiskWatchChartGeometry::growthHandleText() const {
    return "+" + GrowthExplainer::shortBytes(shownGrowth());
}

double DiskWatchChartGeometry::floorHandleY() const {
    return std::min(input_.height - 8, std::max(8.0, floorY()));
}

DiskWatchChartGeometry::Point DiskWatchChartGeometry::growthHandleCenter() const {
    const auto last = lastPoint();
    const double anchorX = last ? last->x : std::max(input_.width - gutter, 1.0);
    Point center{anchorX + 16, growthTopY() - 16};
    if (growthLabelShown()) center.x += std::min(input_.width - 30 - (anchorX + 16), 0.0);
    return center;
}

double DiskWatchChartGeometry::bytesAt(double pointerY, DiskWatchChart::Domain domain, double height,
                                       bool editing) {
    const double inset = topInset(editing);
    const double used = domain.lower + (1 - (pointerY - inset) / std::max(height - inset, 1.0)) *
                                           (domain.upper - domain.lower);
    return std::clamp(used, domain.lower, domain.upper);
}

DiskWatchChartGeometry::DragChange DiskWatchChartGeometry::dragChange(WatchThreshold threshold,
                                                                      double pointerY) const {
    const auto frozen = domain_;
    const double used = bytesAt(pointerY, frozen, input_.height, input_.editing);
    std::int64_t bytes = 0;
    if (threshold == WatchThreshold::floor) {
        const double room = frozen.upper - static_cast<double>(input_.reservedBytes);
        bytes = std::min(DiskWatchSettings::snapFloor(static_cast<std::int64_t>(room - frozen.lower)),
                         DiskWatchSettings::snapFloor(static_cast<std::int64_t>(room - used)));
    } else {
        bytes = DiskWatchSettings::snapGrowth(static_cast<std::int64_t>(std::trunc(used)) - todayUsed());
    }
    const WatchThresholdDrag next{threshold, bytes};
    if (input_.drag == next) return {frozen, std::nullopt};
    return {frozen, next};
}

std::optional<WatchThresholdDrag> DiskWatchChartGeometry::keyStep(WatchThreshold threshold, bool upArrow,
                                                                  std::int64_t floorBytes,
                                                                  std::int64_t growthBytes) {
    // The floor line moves down on screen as the floor grows.
    return accessibilityStep(threshold, threshold == WatchThreshold::floor ? !upArrow : upArrow, floorBytes,
                             growthBytes);
}

std::optional<WatchThresholdDrag> DiskWatchChartGeometry::accessibilityStep(WatchThreshold threshold,
                                                                            bool increment,
                                                                            std::int64_t floorBytes,
                                                                            std::int64_t growthBytes) {
    const std::int64_t current = threshold == WatchThreshold::floor ? floorBytes : growthBytes;
    const std::int64_t next = threshold == WatchThreshold::floor
                                  ? DiskWatchSettings::nudgeFloor(floorBytes, increment)
                                  : DiskWatchSettings::nudgeGrowth(growthBytes, increment);
    if (next == current) return std::nullopt;
    return WatchThresholdDrag{threshold, next};
}

}  // namespace velmora
