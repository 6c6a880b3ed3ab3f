// Everything the disk watch chart draws and how its handles answer, as plain
// values from its inputs, its view state and its size: the domain (frozen
// while a drag runs), the x and y mapping, the shown thresholds, whether the
// chart is active and below the floor, the forecast's segment, end and label,
// each layer's place, opacity and colour name, the handles' places and
// texts, the pointer-to-bytes rule, and the drag, key and accessibility
// steps (the core's snapping and stepping rules, never a copy). The chart's
// own mapping: no axes, a top inset of 8 or 20, a 52-point gutter, and an x
// range stretched by the forecast. Pure, GUI thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/DiskForecast.hpp"
#include "Features/DiskWatch/DiskWatchChart.hpp"
#include "Features/DiskWatch/WatchThreshold.hpp"

namespace velmora {

class DiskWatchChartGeometry {
public:
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool operator==(const Rect&) const = default;
    };
    // A colour by its theme name ("danger", "fg2", "white" …) at an opacity.
    struct Paint {
        std::string color;
        double opacity = 1;
        bool operator==(const Paint&) const = default;
    };

    struct Input {
        std::vector<DiskWatchChart::Point> points;  // oldest first
        std::int64_t capacity = 0;
        // Neither used nor free: free space is capacity - reserved - used.
        std::int64_t reservedBytes = 0;
        std::int64_t floorBytes = 0;
        std::int64_t growthBytes = 0;
        bool editing = false;
        bool growthAlert = false;
        std::optional<DiskForecast> forecast;
        // The view's state.
        bool hovering = false;
        std::optional<WatchThresholdDrag> drag;
        std::optional<DiskWatchChart::Domain> frozen;
        std::optional<WatchThreshold> focus;
        double width = 0;
        double height = 0;
    };

    struct ForecastEnd {
        Point at;
        bool reachesCapacity = false;
    };
    struct ForecastLine {
        Point from;
        Point to;
        Paint paint;
        bool ring = false;  // at `to`, when it reaches capacity
    };
    struct GrowthMarker {
        Rect bar;                    // filled at opacity 0.14
        std::vector<Point> bracket;  // stroked 1.2 wide
        std::string color;
    };
    // A drag's next state: the domain it holds, and the new live value when it changed.
    struct DragChange {
        DiskWatchChart::Domain frozen;
        std::optional<WatchThresholdDrag> drag;
    };

    static constexpr double gutter = 52;
    static constexpr double floorHandleX = 34;
    static double topInset(bool editing) { return editing ? 20 : 8; }
    // The least height; with fillsHeight the chart may grow past it.
    static double minimumHeight(bool editing) { return editing ? 184 : 76; }

    explicit DiskWatchChartGeometry(Input input);

    const Input& input() const { return input_; }
    DiskWatchChart::Domain domain() const { return domain_; }
    // Seconds of forecast right of the latest point.
    double future() const { return future_; }
    std::int64_t todayUsed() const;
    std::int64_t shownFloor() const;
    std::int64_t shownGrowth() const;
    bool isActive() const;
    bool belowFloor() const;

    double x(Date date) const;
    double y(double bytes) const;
    double capY() const { return y(static_cast<double>(input_.capacity)); }
    // The used space at which nothing is left free: the capacity less the reserve.
    std::int64_t fullBytes() const {
        return std::max<std::int64_t>(input_.capacity - input_.reservedBytes, 0);
    }
    // Where used space leaves the floor's free space: below the capacity
    // by the floor and the reserve.
    double floorY() const {
        return y(static_cast<double>(input_.capacity) - static_cast<double>(input_.reservedBytes) -
                 static_cast<double>(shownFloor()));
    }
    std::optional<Point> lastPoint() const;
    std::vector<Point> linePoints() const;

    const std::optional<DiskForecast::Segment>& forecastSegment() const { return segment_; }
    std::optional<ForecastEnd> forecastEnd() const;
    // Where the forecast label is centred, for the end.
    Point forecastLabelCenter(const ForecastEnd& end) const;

    // The layers.
    std::optional<Rect> floorBand() const;
    Paint floorBandPaint() const;
    std::optional<Paint> floorLine() const;
    std::optional<ForecastLine> forecastLine() const;
    std::optional<GrowthMarker> growthMarker() const;
    // The level of the growth marker's top (its y is computed whether or not the chart is active).
    double growthTopY() const;
    std::optional<Point> capacityLabelCenter() const;

    // The handles.
    bool floorLabelShown() const;
    bool growthLabelShown() const;
    // "Off" below one byte, else the short size.
    std::string floorHandleText() const;
    // "+" and the short size.
    std::string growthHandleText() const;
    double floorHandleY() const;
    // The centre of the growth handle's 60 x 44 frame.
    Point growthHandleCenter() const;

    // The used bytes at the pointer's height in the domain, clamped into it.
    static double bytesAt(double pointerY, DiskWatchChart::Domain domain, double height, bool editing);
    // A drag's change to the pointer's height: the frozen domain (the
    // committed values' when none is frozen yet) and the new value.
    DragChange dragChange(WatchThreshold threshold, double pointerY) const;
    // The arrow key's step (the down arrow raises the floor); nothing when the value stays.
    static std::optional<WatchThresholdDrag> keyStep(WatchThreshold threshold, bool upArrow,
                                                     std::int64_t floorBytes, std::int64_t growthBytes);
    // The accessibility increment or decrement; nothing when the value stays.
    static std::optional<WatchThresholdDrag> accessibilityStep(WatchThreshold threshold, bool increment,
                                                               std::int64_t floorBytes,
                                                               std::int64_t growthBytes);

private:
    Input input_;
    DiskWatchChart::Domain domain_;
    std::optional<DiskForecast::Segment> segment_;
    double future_ = 0;
};

}  // namespace velmora
