// The disk watch chart's model for QML.
#include "Features/DiskWatch/DiskWatchChartModel.hpp"

#include <chrono>

#include "DiskWatch/DiskForecastCopy.hpp"
#include "DiskWatch/DiskWatchThresholdCopy.hpp"
#include "Features/DiskWatch/WatchThresholdDragMap.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace {

using Geometry = DiskWatchChartGeometry;

// The time arrives as a double of milliseconds and is held in whole microseconds: 1500.25 becomes
// 1500250, and anything finer is cut off. A key missing from the QML map reads as 0.0 and so gives
// the epoch.
Date fromMs(double ms) {
    return Date{std::chrono::microseconds(static_cast<std::int64_t>(ms * 1000))};
}

// QML hands byte counts over as doubles, and casting one that does not fit an int64 is undefined,
// so the range is settled before the cast. NaN is the one value unequal to itself and becomes 0.
// The bounds sit just inside the int64 limits of about 9.223e18, so whatever passes both tests
// fits. The cast cuts towards zero: 1.9 becomes 1.
std::int64_t bytes(double value) {
    if (!(value == value)) return 0;
    if (value >= 9.2e18) return INT64_MAX;
    if (value <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

QVariantMap point(const Geometry::Point& p) {
    return {{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
}

QVariantMap paint(const Geometry::Paint& p) {
    return {{QStringLiteral("color"), QString::fromStdString(p.color)},
            {QStringLiteral("opacity"), p.opacity}};
}

}  // namespace

DiskWatchChartModel::DiskWatchChartModel(QObject* parent) : QObject(parent) {
    // Fills `layout` before QML has set a single property, so bindings find its keys from the
    // start.
    rebuild();
}

// Keeps the series twice: the list as handed over, for the getter, and a typed copy for the
// geometry. The order is taken as it comes, without sorting, so the caller must pass the oldest
// first. There is no equality check, so each assignment rebuilds.
void DiskWatchChartModel::setPoints(const QVariantList& points) {
    points_ = points;
    input_.points.clear();
    for (const auto& value : points) {
        const auto map = value.toMap();
        input_.points.push_back({fromMs(map.value(QStringLiteral("dateMs")).toDouble()),
                                 bytes(map.value(QStringLiteral("used")).toDouble())});
    }
    rebuild();
}

void DiskWatchChartModel::setCapacity(double value) {
    input_.capacity = bytes(value);
    rebuild();
}

void DiskWatchChartModel::setReservedBytes(double value) {
    // Compares after the conversion, so 10.2 and 10.9 both count as 10 and the second write is no
    // change. Stopping here also keeps a binding that writes back the value it read from setting
    // off `changed` again.
    if (bytes(value) == input_.reservedBytes) return;
    input_.reservedBytes = bytes(value);
    rebuild();
}

void DiskWatchChartModel::setFloorBytes(double value) {
    if (bytes(value) == input_.floorBytes) return;
    input_.floorBytes = bytes(value);
    rebuild();
}

void DiskWatchChartModel::setGrowthBytes(double value) {
    if (bytes(value) == input_.growthBytes) return;
    input_.growthBytes = bytes(value);
    rebuild();
}

void DiskWatchChartModel::setEditing(bool on) {
    if (on == input_.editing) return;
    input_.editing = on;
    // A handle keeps focus only while editing.
    if (!on) input_.focus.reset();
    rebuild();
}

void DiskWatchChartModel::setGrowthAlert(bool on) {
    if (on == input_.growthAlert) return;
    input_.growthAlert = on;
    rebuild();
}

// The getter returns the variant as it was given, while the geometry gets a typed forecast. Null,
// or a map without entries, leaves no forecast. In a map with some entries, missing numbers read
// as 0.
void DiskWatchChartModel::setForecast(const QVariant& value) {
    forecast_ = value;
    input_.forecast.reset();
    const auto map = value.toMap();
    if (!map.isEmpty()) {
        DiskForecast forecast;
        forecast.daysToFull = map.value(QStringLiteral("daysToFull")).toDouble();
        forecast.bytesPerDay = bytes(map.value(QStringLiteral("bytesPerDay")).toDouble());
        forecast.usedBytes = bytes(map.value(QStringLiteral("usedBytes")).toDouble());
        forecast.capacityBytes = bytes(map.value(QStringLiteral("capacityBytes")).toDouble());
        forecast.basisDays = map.value(QStringLiteral("basisDays")).toInt();
        forecast.fullDate = fromMs(map.value(QStringLiteral("fullDateMs")).toDouble());
        forecast.asOf = fromMs(map.value(QStringLiteral("asOfMs")).toDouble());
        // A missing or unknown confidence name falls back to the lowest level instead of dropping
        // the forecast.
        forecast.confidence =
            DiskForecast::confidenceNamed(map.value(QStringLiteral("confidence")).toString().toStdString())
                .value_or(DiskForecast::Confidence::low);
        input_.forecast = forecast;
    }
    rebuild();
}

void DiskWatchChartModel::setHovering(bool on) {
    if (on == input_.hovering) return;
    input_.hovering = on;
    rebuild();
}

QString DiskWatchChartModel::focus() const {
    return input_.focus ? WatchThresholdDragMap::name(*input_.focus) : QString();
}

void DiskWatchChartModel::setFocus(const QString& name) {
    // An unknown name, the empty string included, gives no threshold and so clears the focus.
    auto threshold = WatchThresholdDragMap::named(name);
    // Together with the reset in setEditing this keeps the rule that a focus exists only while
    // editing. A host that sets both must turn editing on first, or the focus is dropped here.
    if (threshold && !input_.editing) threshold.reset();
    if (threshold == input_.focus) return;
    input_.focus = threshold;
    rebuild();
}

void DiskWatchChartModel::setWidth(double value) {
    if (value == input_.width) return;
    input_.width = value;
    rebuild();
}

void DiskWatchChartModel::setHeight(double value) {
    if (value == input_.height) return;
    input_.height = value;
    rebuild();
}

QVariant DiskWatchChartModel::drag() const {
    return input_.drag ? QVariant(WatchThresholdDragMap::map(*input_.drag)) : QVariant();
}

// Moves a threshold to the pointer. An unknown name changes nothing. The geometry from the last
// rebuild interprets the pointer, so the height is read against the layout last published.
void DiskWatchChartModel::dragTo(const QString& name, double pointerY) {
    const auto threshold = WatchThresholdDragMap::named(name);
    if (!threshold) return;
    const auto change = geometry_.dragChange(*threshold, pointerY);
    // Stored even when the change carries no drag value. That path still rebuilds, so readers of
    // `frozen` are told, but it leaves an earlier drag in place and sends no dragChanged.
    input_.frozen = change.frozen;
    if (!change.drag) {
        rebuild();
        return;
    }
    input_.drag = change.drag;
    // Rebuilds before reporting, so a slot on dragChanged that reads `drag` or `layout` already
    // finds the new value.
    rebuild();
    Q_EMIT dragChanged(WatchThresholdDragMap::map(*change.drag));
}

void DiskWatchChartModel::seedDrag(const QVariant& value) {
    const auto drag = WatchThresholdDragMap::drag(value);
    if (!drag) return;
    // The domain comes from the geometry as it stood before this drag and is held until endDrag,
    // or until dragTo stores another.
    input_.frozen = geometry_.domain();
    input_.drag = drag;
    rebuild();
}

// The order matters: `committed` goes out while the drag is still held, so a host that writes the
// new threshold back in its slot has done so before the drag is cleared and the chart returns to
// the committed value. Without a drag nothing is committed, but the frozen domain is still
// released, since dragTo can freeze one without producing a value. The null dragChanged follows in
// both cases.
void DiskWatchChartModel::endDrag() {
    const auto done = input_.drag;
    if (done) Q_EMIT committed(WatchThresholdDragMap::map(*done));
    input_.drag.reset();
    input_.frozen.reset();
    rebuild();
    Q_EMIT dragChanged(QVariant());
}

// Reports a step without touching the input: the chart shows it once the host writes the threshold
// back through setFloorBytes or setGrowthBytes. An empty step reports nothing.
void DiskWatchChartModel::commitStep(const std::optional<WatchThresholdDrag>& step) {
    if (step) Q_EMIT committed(WatchThresholdDragMap::map(*step));
}

// Works only while editing. The step starts from the committed thresholds, not from a running
// drag, so repeated presses add up only as the host writes each commit back.
void DiskWatchChartModel::arrowKey(const QString& name, bool upArrow) {
    const auto threshold = WatchThresholdDragMap::named(name);
    if (!threshold || !input_.editing) return;
    commitStep(Geometry::keyStep(*threshold, upArrow, input_.floorBytes, input_.growthBytes));
}

// Also steps from the committed thresholds, and runs whether or not editing is on.
void DiskWatchChartModel::accessibilityStep(const QString& name, bool increment) {
    const auto threshold = WatchThresholdDragMap::named(name);
    if (!threshold) return;
    commitStep(Geometry::accessibilityStep(*threshold, increment, input_.floorBytes, input_.growthBytes));
}

// Derives the geometry and the layout from `input_`. A method that changes `input_` must end up
// here, or QML keeps drawing the old state. The one `changed` signal notifies for all the
// properties, so each call makes their bindings read again; that is why most setters return early
// on an equal value.
void DiskWatchChartModel::rebuild() {
    geometry_ = Geometry(input_);
    const auto& g = geometry_;
    QVariantMap out;
    out[QStringLiteral("isActive")] = g.isActive();
    out[QStringLiteral("belowFloor")] = g.belowFloor();
    out[QStringLiteral("capY")] = g.capY();
    out[QStringLiteral("floorY")] = g.floorY();
    out[QStringLiteral("minimumHeight")] = Geometry::minimumHeight(input_.editing);
    const auto band = g.floorBand();
    // A part that is not drawn still gets its keys, with 0 or empty values next to `shown`, so a
    // binding does not meet an undefined number. Without a band, for example, y and height are
    // both 0.
    out[QStringLiteral("band")] = QVariantMap{{QStringLiteral("shown"), band.has_value()},
                                              {QStringLiteral("y"), band ? band->y : 0.0},
                                              {QStringLiteral("height"), band ? band->height : 0.0},
                                              {QStringLiteral("paint"), paint(g.floorBandPaint())}};
    const auto floorLine = g.floorLine();
    out[QStringLiteral("floorLine")] =
        QVariantMap{{QStringLiteral("shown"), floorLine.has_value()},
                    {QStringLiteral("paint"), floorLine ? paint(*floorLine) : QVariantMap()}};
    const auto last = g.lastPoint();
    out[QStringLiteral("hasLastPoint")] = last.has_value();
    out[QStringLiteral("lastPoint")] = last ? point(*last) : QVariantMap();
    const auto marker = g.growthMarker();
    out[QStringLiteral("marker")] =
        QVariantMap{{QStringLiteral("shown"), marker.has_value()},
                    {QStringLiteral("color"), marker ? QString::fromStdString(marker->color) : QString()}};
    const auto forecastLine = g.forecastLine();
    out[QStringLiteral("forecastLine")] =
        QVariantMap{{QStringLiteral("shown"), forecastLine.has_value()},
                    {QStringLiteral("ring"), forecastLine && forecastLine->ring},
                    {QStringLiteral("to"), forecastLine ? point(forecastLine->to) : QVariantMap()},
                    {QStringLiteral("opacity"), forecastLine ? forecastLine->paint.opacity : 0.0}};
    const auto end = g.forecastEnd();
    // The label needs both an end point from the geometry and the forecast itself. `center`,
    // `text` and `detail` exist only when both are there, so QML must look at `shown` before
    // reading them.
    QVariantMap label{{QStringLiteral("shown"), end.has_value() && input_.forecast.has_value()}};
    if (end && input_.forecast) {
        const Calendar calendar = Calendar::system();
        label[QStringLiteral("center")] = point(g.forecastLabelCenter(*end));
        label[QStringLiteral("text")] = QString::fromStdString(
            DiskForecastCopy::label(*input_.forecast, calendar, DateText::systemLocale()));
        label[QStringLiteral("detail")] = QString::fromStdString(DiskForecastCopy::detail(*input_.forecast));
    }
    out[QStringLiteral("forecastLabel")] = label;
    const auto capacityLabel = g.capacityLabelCenter();
    out[QStringLiteral("capacityLabel")] = QVariantMap{
        {QStringLiteral("shown"), capacityLabel.has_value()},
        {QStringLiteral("center"), capacityLabel ? point(*capacityLabel) : QVariantMap()},
        {QStringLiteral("text"), QString::fromStdString(GrowthExplainer::shortBytes(input_.capacity))}};
    // `text` comes from the geometry and is empty while the label is hidden. `value` is worded
    // from the committed threshold, so it does not follow a running drag; it changes when the host
    // writes floorBytes.
    out[QStringLiteral("floorHandle")] = QVariantMap{
        {QStringLiteral("x"), Geometry::floorHandleX},
        {QStringLiteral("y"), g.floorHandleY()},
        {QStringLiteral("text"),
         g.floorLabelShown() ? QString::fromStdString(g.floorHandleText()) : QString()},
        {QStringLiteral("dragging"), input_.drag && input_.drag->threshold == WatchThreshold::floor},
        {QStringLiteral("value"), QString::fromStdString(DiskWatchThresholdCopy::floor(input_.floorBytes))}};
    // `center` is filled in even when the handle is hidden; `shown` follows whether the chart has
    // a last point.
    out[QStringLiteral("growthHandle")] = QVariantMap{
        {QStringLiteral("center"), point(g.growthHandleCenter())},
        {QStringLiteral("shown"), last.has_value()},
        {QStringLiteral("text"),
         g.growthLabelShown() ? QString::fromStdString(g.growthHandleText()) : QString()},
        {QStringLiteral("dragging"), input_.drag && input_.drag->threshold == WatchThreshold::growth},
        {QStringLiteral("value"),
         QString::fromStdString(
             L10n::tr("Alert if it grows {} in a day", GrowthExplainer::shortBytes(input_.growthBytes)))}};
    // Stored whole before the signal, so a slot never reads a half-filled layout.
    layout_ = out;
    Q_EMIT changed();
}

}  // namespace velmora
