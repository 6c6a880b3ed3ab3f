/*
 * Lays out the range histogram and passes pointer and key input to a RangeSelectionEditor. The
 * bars, range, granularity, markers and scale live in the editor's inputs, so the getters here and
 * the editor share one set of values. Changes to bars, events or size go through relayout, which
 * runs figures and stores the scale and markers before signalling; the getters derive items, band
 * and tooltips on demand. Pointer edits read current() and dragging() beforehand and hand them to
 * afterEdit, which decides whether to send barsChanged, the signal that repaints the bars.
 */
#include "Features/TimeRange/RangeHistogramModel.hpp"

#include <algorithm>
#include <cmath>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/TimeRange/RangeHistogramTooltips.hpp"
#include "Features/TimeRange/RangeSelectionEditor.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"

namespace velmora {

// Places an event over the bar of its bucket: x is the bucket's start, y the bar's bytes plus a
// lift of markerLift times maxValue. With a 600-byte bar and a maxValue of 1000, y is 600 +
// markerLift × 1000. Events of one bucket therefore share a point.
std::vector<RangeHistogramModel::Marker> RangeHistogramModel::markers(const std::vector<HistogramBar>& bars,
                                                                      const std::vector<GrowthEvent>& events,
                                                                      DateBucketGranularity granularity,
                                                                      const Calendar& calendar,
                                                                      double maxValue) {
    std::vector<Marker> found;
    if (bars.empty()) return found;
    for (const auto& event : events) {
        // The last bar's end is exclusive: an event at that very moment belongs to the next bucket
        // and is dropped, as is one before the first bar.
        if (event.openedAt < bars.front().start || !(event.openedAt < bars.back().end)) continue;
        const Date start = bucket(granularity, event.openedAt, calendar).start;
        const auto bar =
            std::find_if(bars.begin(), bars.end(), [&](const HistogramBar& b) { return b.start == start; });
        const double height = bar == bars.end() ? 0 : static_cast<double>(bar->allocSize);
        found.push_back({event, start, height + markerLift * maxValue});
    }
    return found;
}

// Builds the scale twice, because the marker lift needs the top tick while the final top needs the
// highest marker. The first pass finds the ticks from the bars alone; the second repeats the same
// inputs with minimumTop taken from the highest marker.
RangeHistogramModel::Figures RangeHistogramModel::figures(const std::vector<HistogramBar>& bars,
                                                          const std::vector<GrowthEvent>& events,
                                                          DateBucketGranularity granularity,
                                                          const Calendar& calendar, QSizeF size,
                                                          const ChartScale::Measure& measure) {
    std::int64_t largest = 0;
    for (const auto& bar : bars) largest = std::max(largest, bar.allocSize);
    const double bytes = bars.empty() ? 0 : static_cast<double>(largest);
    ChartScale::Inputs inputs;
    inputs.size = size;
    inputs.tickCount = tickCount;
    // Below 2 bytes the ticks are those of 1 byte.
    inputs.maxValue = bars.empty() || largest < 2 ? 1 : bytes;
    // Without bars nothing is placed on x, so the domain stays empty.
    if (!bars.empty()) {
        inputs.domainStart = secondsSince1970(bars.front().start);
        inputs.domainEnd = secondsSince1970(bars.back().end);
    }
    const ChartScale ticksOnly = ChartScale::make(inputs, measure);
    // Without ticks the top counts as 1, so back() is not called on an empty list and the lift
    // still has a base above 0.
    const double tickTop = ticksOnly.ticks().empty() ? 1 : ticksOnly.ticks().back();
    Figures result;
    result.markers = markers(bars, events, granularity, calendar, std::max(bytes, tickTop));
    double highest = 0;
    for (const auto& marker : result.markers) highest = std::max(highest, marker.y);
    inputs.minimumTop = markerHeadroom * highest;
    result.scale = ChartScale::make(inputs, measure);
    return result;
}

std::vector<Date> RangeHistogramModel::axisDates(const std::vector<HistogramBar>& bars) {
    std::vector<Date> dates;
    if (bars.empty()) return dates;
    // An eighth of the bars, rounded up, keeps the axis to at most 8 labels: 8 bars step by 1, 9
    // bars step by 2 and give 5 labels, and 30 step by 4 and give 8.
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(bars.size() * 0.125)));
    for (std::size_t i = 0; i < bars.size(); i += step) dates.push_back(bars[i].start);
    return dates;
}

// The range's end counts as part of it, while the bar's end does not. A bar from March 5 to March
// 12 overlaps a range that ends on March 5, but not one that starts on March 12.
bool RangeHistogramModel::overlaps(const HistogramBar& bar, const DayRange& range) {
    return !(range.end < bar.start) && range.start < bar.end;
}

bool RangeHistogramModel::inside(Date date, const DayRange& range) {
    return !(date < range.start) && !(range.end < date);
}

// Widens the range to whole buckets before placing it: with month buckets, March 10 to March 20
// gives a band over all of March. What lies beyond the plot is cut off, and a range wholly beside
// the plot leaves left at or past right, which gives none.
std::optional<std::pair<double, double>> RangeHistogramModel::bandEdges(const DayRange& range,
                                                                        const ChartScale& scale,
                                                                        DateBucketGranularity granularity,
                                                                        const Calendar& calendar) {
    const QRectF& plot = scale.plot();
    if (plot.width() <= 0) return std::nullopt;
    const Date lo = bucket(granularity, range.start, calendar).start;
    const Date hi = bucket(granularity, range.end, calendar).end;
    const double left = std::max(scale.x(secondsSince1970(lo)), plot.left());
    const double right = std::min(plot.right(), scale.x(secondsSince1970(hi)));
    if (!(left < right)) return std::nullopt;
    return std::make_pair(left, right);
}

// A third of the band, held between 4 and 7 points: 30 points give 7, 15 give 5 and 6 give 4. The
// lower bound keeps the edges of a narrow band within reach.
double RangeHistogramModel::edgeTolerance(double bandWidth) {
    return std::max(4.0, std::min(bandWidth / 3, 7.0));
}

std::string RangeHistogramModel::valuesText(Date date, double bytes, DateBucketGranularity granularity,
                                            const Calendar& calendar, const std::string& locale) {
    const std::string day = granularity == DateBucketGranularity::month
                                ? TimeRangeFormat::monthYear(date, calendar, locale)
                                : TimeRangeFormat::day(date, calendar, locale);
    return L10n::tr("Date {}, Bytes {}", day, formatBytesAxis(static_cast<std::int64_t>(bytes)));
}

std::string RangeHistogramModel::accessibilityLabel(const std::string& verb,
                                                    DateBucketGranularity granularity, const DayRange& range,
                                                    const Calendar& calendar, const std::string& locale) {
    const auto date = [&](Date d) {
        return granularity == DateBucketGranularity::month ? TimeRangeFormat::monthYear(d, calendar, locale)
                                                           : TimeRangeFormat::day(d, calendar, locale);
    };
    return L10n::tr("Bytes ") + verb + L10n::tr(" per ") + noun(granularity) + ", " + date(range.start) +
           L10n::tr(" to ") + date(range.end) + L10n::tr(" selected");
}

// Centres the marker in its bucket, although marker.x holds the bucket's start. markerItems and
// zoneAt both use this point, so the hit area stays over the marker's reported place.
QPointF RangeHistogramModel::markerPoint(const Marker& marker, const ChartScale& scale,
                                         DateBucketGranularity granularity, const Calendar& calendar) {
    const DateInterval b = bucket(granularity, marker.x, calendar);
    const double middle = (secondsSince1970(b.start) + secondsSince1970(b.end)) / 2;
    return {scale.x(middle), scale.y(marker.y)};
}

// Tests in order of priority: markers first, then the edges, then the band between them. For a
// band from 100 to 130 the tolerance is 7, so x from 93 to 107 is the start edge, 123 to 137 the
// end edge, and what lies between is inside. Only markers look at y; the band is hit at any
// height.
RangeHistogramModel::Zone RangeHistogramModel::zoneAt(QPointF point, const std::optional<DayRange>& range,
                                                      const std::vector<Marker>& markers,
                                                      const ChartScale& scale,
                                                      DateBucketGranularity granularity,
                                                      const Calendar& calendar, std::size_t* markerIndex) {
    if (scale.plot().width() > 0) {
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const QPointF at = markerPoint(markers[i], scale, granularity, calendar);
            // The hit area is a square around the marker's point, and where squares overlap the
            // earlier marker in the list wins.
            if (std::fabs(at.x() - point.x()) <= markerHitRadius &&
                std::fabs(at.y() - point.y()) <= markerHitRadius) {
                if (markerIndex != nullptr) *markerIndex = i;
                return Zone::marker;
            }
        }
    }
    const auto edges = range ? bandEdges(*range, scale, granularity, calendar) : std::nullopt;
    if (!edges) return Zone::outside;
    const auto [left, right] = *edges;
    const double tolerance = edgeTolerance(right - left);
    if (std::fabs(point.x() - left) <= tolerance) return Zone::startEdge;
    if (std::fabs(point.x() - right) <= tolerance) return Zone::endEdge;
    if (left < point.x() && point.x() < right) return Zone::inside;
    return Zone::outside;
}

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

RangeHistogramModel::RangeHistogramModel(QObject* parent) : RangeHistogramModel(Calendar::system(), parent) {}

// The model keeps its own copy of the calendar. The editor is built from that copy, so calendar_
// has to be initialised before editor_.
RangeHistogramModel::RangeHistogramModel(const Calendar& calendar, QObject* parent)
    : QObject(parent),
      calendar_(std::make_unique<const Calendar>(calendar)),
      editor_(std::make_unique<RangeSelectionEditor>(*calendar_)) {
    // Each callback looks up the model's own hook when it fires, so hooks can be set after
    // construction and an unset one is skipped.
    editor_->onDrag = [this](const DayRange& range) {
        if (onDrag) onDrag(range);
    };
    editor_->onCommit = [this](const DayRange& range) {
        if (onCommit) onCommit(range);
    };
    editor_->onSelectEvent = [this](const GrowthEvent& event) {
        if (onSelectEvent) onSelectEvent(event);
    };
    relayout();
}

RangeHistogramModel::~RangeHistogramModel() = default;

const std::vector<HistogramBar>& RangeHistogramModel::bars() const {
    return editor_->inputs.bars;
}

DayRange RangeHistogramModel::current() const {
    return editor_->current();
}

const ChartScale& RangeHistogramModel::scale() const {
    return editor_->inputs.scale;
}

void RangeHistogramModel::setBars(std::vector<HistogramBar> bars, DateBucketGranularity granularity) {
    if (editor_->inputs.bars == bars && editor_->inputs.granularity == granularity) return;
    editor_->inputs.bars = std::move(bars);
    editor_->inputs.granularity = granularity;
    relayout();
}

void RangeHistogramModel::setRange(const DayRange& range) {
    if (editor_->inputs.range == range) return;
    // The bars are painted from current() and not from the range input, so current() is compared
    // across the assignment and barsChanged is sent only when it differs.
    const DayRange before = current();
    editor_->inputs.range = range;
    if (current() != before) Q_EMIT barsChanged();
    Q_EMIT layoutChanged();
    Q_EMIT stateChanged();
}

// Events change more than the markers: the highest marker feeds minimumTop, so the scale and with
// it the bar heights can change too.
void RangeHistogramModel::setEvents(std::vector<GrowthEvent> events) {
    if (events_ == events) return;
    events_ = std::move(events);
    relayout();
}

void RangeHistogramModel::setStacked(bool stacked) {
    if (stacked_ == stacked) return;
    stacked_ = stacked;
    Q_EMIT barsChanged();
}

void RangeHistogramModel::setSelectedEventId(std::optional<std::int64_t> id) {
    if (selectedEventId_ == id) return;
    selectedEventId_ = id;
    Q_EMIT stateChanged();
}

void RangeHistogramModel::setVerb(std::string verb) {
    if (verb_ == verb) return;
    verb_ = std::move(verb);
    Q_EMIT stateChanged();
}

// figures does not use today, so the scale and markers stay valid and no relayout follows.
void RangeHistogramModel::setToday(std::optional<Date> today) {
    editor_->inputs.today = today;
}

void RangeHistogramModel::setFrozenDrag(std::optional<DayRange> range) {
    if (editor_->inputs.frozenDrag == range) return;
    // Both values are read before the write, since afterEdit compares them with the state that
    // follows.
    const DayRange before = current();
    const bool was = dragging();
    editor_->inputs.frozenDrag = std::move(range);
    afterEdit(before, was);
}

void RangeHistogramModel::setChartWidth(double width) {
    if (width == size_.width()) return;
    size_.setWidth(width);
    relayout();
}

void RangeHistogramModel::setChartHeight(double height) {
    if (height == size_.height()) return;
    size_.setHeight(height);
    relayout();
}

// The new markers and scale are stored before any signal, so a slot that reads them gets a
// matching set.
void RangeHistogramModel::relayout() {
    auto result = figures(editor_->inputs.bars, events_, editor_->inputs.granularity, *calendar_, size_);
    editor_->inputs.markers = std::move(result.markers);
    editor_->inputs.scale = std::move(result.scale);
    Q_EMIT barsChanged();
    Q_EMIT layoutChanged();
    Q_EMIT stateChanged();
}

QVariantList RangeHistogramModel::ticks() const {
    QVariantList items;
    const ChartScale& s = scale();
    for (std::size_t i = 0; i < s.ticks().size(); ++i)
        items.push_back(QVariantMap{{QStringLiteral("y"), s.y(s.ticks()[i])},
                                    {QStringLiteral("label"), q(s.tickLabels()[i])}});
    return items;
}

QVariantList RangeHistogramModel::axisLabels() const {
    QVariantList items;
    const DayRange range = current();
    for (const Date date : axisDates(bars())) {
        const DateInterval b = bucket(editor_->inputs.granularity, date, *calendar_);
        const double middle = (secondsSince1970(b.start) + secondsSince1970(b.end)) / 2;
        items.push_back(QVariantMap{
            {QStringLiteral("x"), scale().x(middle)},
            {QStringLiteral("text"), q(TimeRangeFormat::axis(date, editor_->inputs.granularity, *calendar_))},
            {QStringLiteral("inside"), inside(date, range)}});
    }
    return items;
}

QVariantList RangeHistogramModel::markerItems() const {
    QVariantList items;
    const auto& markers = editor_->inputs.markers;
    const auto hovered = editor_->hoveredMarker();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const QPointF at = markerPoint(markers[i], scale(), editor_->inputs.granularity, *calendar_);
        // Events are matched by id and not by index, so the selected marker stays large when
        // setEvents changes the order. Without a selection the empty optional equals no id.
        const bool large = selectedEventId_ == markers[i].event.id ||
                           (hovered && markers[*hovered].event.id == markers[i].event.id);
        items.push_back(QVariantMap{
            {QStringLiteral("x"), at.x()},
            {QStringLiteral("y"), at.y()},
            {QStringLiteral("large"), large},
            {QStringLiteral("label"), q(L10n::tr("Grew ") + formatBytesAxis(markers[i].event.deltaBytes))},
            {QStringLiteral("values"), q(valuesText(markers[i].x, markers[i].y, editor_->inputs.granularity,
                                                    *calendar_, DateText::systemLocale()))}});
    }
    return items;
}

QVariantMap RangeHistogramModel::band() const {
    const auto edges = bandEdges(current(), scale(), editor_->inputs.granularity, *calendar_);
    return {{QStringLiteral("visible"), edges.has_value()},
            {QStringLiteral("left"), edges ? edges->first : 0.0},
            {QStringLiteral("right"), edges ? edges->second : 0.0}};
}

bool RangeHistogramModel::dragging() const {
    return editor_->isDragging();
}

// A drag or focus emphasises both edges; hovering emphasises the one under the pointer.
bool RangeHistogramModel::startEmphasized() const {
    return editor_->isDragging() || editor_->hoverZone() == Zone::startEdge || editor_->focused();
}

bool RangeHistogramModel::endEmphasized() const {
    return editor_->isDragging() || editor_->hoverZone() == Zone::endEdge || editor_->focused();
}

bool RangeHistogramModel::focused() const {
    return editor_->focused();
}

void RangeHistogramModel::setFocused(bool focused) {
    if (editor_->focused() == focused) return;
    editor_->setFocused(focused);
    Q_EMIT stateChanged();
}

// Here -1 means no bar, but RangeHistogramBars::onlyBar reads -1 as every bar, so the value cannot
// be passed on without a check.
int RangeHistogramModel::hoveredBar() const {
    const auto bar = editor_->hoveredBar();
    return bar ? static_cast<int>(*bar) : -1;
}

int RangeHistogramModel::cursorShape() const {
    switch (editor_->cursor()) {
        case RangeSelectionEditor::Cursor::sizeHorizontal:
            return Qt::SizeHorCursor;
        case RangeSelectionEditor::Cursor::openHand:
            return Qt::OpenHandCursor;
        case RangeSelectionEditor::Cursor::closedHand:
            return Qt::ClosedHandCursor;
        case RangeSelectionEditor::Cursor::pointingHand:
            return Qt::PointingHandCursor;
        case RangeSelectionEditor::Cursor::arrow:
            break;
    }
    return Qt::ArrowCursor;
}

QString RangeHistogramModel::helpText() const {
    return editor_->focused() ? q(L10n::tr("← → move · Shift end edge · Alt start edge")) : QString();
}

// Reads the range input and not current(), which the band and the tooltips follow.
QString RangeHistogramModel::accessibleLabel() const {
    return q(accessibilityLabel(verb_, editor_->inputs.granularity, editor_->inputs.range, *calendar_,
                                DateText::systemLocale()));
}

QString RangeHistogramModel::hoveredValues() const {
    const auto hovered = editor_->hoveredBar();
    // The index is checked against the list because setBars can shorten it without passing through
    // hoverAt.
    if (!hovered || *hovered >= bars().size()) return {};
    const HistogramBar& bar = bars()[*hovered];
    return q(valuesText(bar.start, static_cast<double>(bar.allocSize), editor_->inputs.granularity,
                        *calendar_, DateText::systemLocale()));
}

QVariantMap RangeHistogramModel::barTooltip() const {
    const auto hovered = editor_->hoveredBar();
    // Hidden while the editor has a mode, so no tooltip covers a gesture in progress. The hidden
    // map holds visible alone, so a reader has to test visible before the other keys.
    if (editor_->mode() || !hovered || *hovered >= bars().size() || plotRect().width() <= 0)
        return {{QStringLiteral("visible"), false}};
    const auto tip =
        RangeHistogramTooltips::bar(bars()[*hovered], current(), stacked_, editor_->inputs.granularity, verb_,
                                    scale(), *calendar_, DateText::systemLocale());
    QVariantList rows;
    for (const auto& row : tip.categories)
        rows.push_back(QVariantMap{{QStringLiteral("swatch"), row.swatch},
                                   {QStringLiteral("name"), q(row.name)},
                                   {QStringLiteral("bytes"), q(row.bytes)}});
    return {{QStringLiteral("visible"), true},      {QStringLiteral("x"), tip.centre.x()},
            {QStringLiteral("y"), tip.centre.y()},  {QStringLiteral("title"), q(tip.title)},
            {QStringLiteral("inside"), tip.inside}, {QStringLiteral("swatch"), tip.swatch},
            {QStringLiteral("verb"), q(tip.verb)},  {QStringLiteral("bytes"), q(tip.bytes)},
            {QStringLiteral("categories"), rows},   {QStringLiteral("files"), q(tip.files)}};
}

QVariantMap RangeHistogramModel::eventTooltip() const {
    const auto hovered = editor_->hoveredMarker();
    const auto& markers = editor_->inputs.markers;
    const auto tip = editor_->mode() || !hovered || *hovered >= markers.size()
                         ? std::nullopt
                         : RangeHistogramTooltips::event(markers[*hovered].event, markers, scale(),
                                                         editor_->inputs.granularity, *calendar_,
                                                         DateText::systemLocale());
    if (!tip) return {{QStringLiteral("visible"), false}};
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("x"), tip->centre.x()},
            {QStringLiteral("y"), tip->centre.y()},
            {QStringLiteral("day"), q(tip->day)},
            {QStringLiteral("grew"), q(tip->grew)}};
}

QVariantMap RangeHistogramModel::handleLabels() const {
    const auto edges = bandEdges(current(), scale(), editor_->inputs.granularity, *calendar_);
    // Labels need both a drag and a band; a range wholly beside the plot has no edges to attach
    // them to.
    if (!dragging() || !edges) return {{QStringLiteral("visible"), false}};
    const auto [start, end] = RangeHistogramTooltips::handleLabels(edges->first, edges->second, plotRect(),
                                                                   current(), editor_->inputs.granularity,
                                                                   *calendar_, DateText::systemLocale());
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("startText"), q(start.text)},
            {QStringLiteral("startX"), start.centre.x()},
            {QStringLiteral("endText"), q(end.text)},
            {QStringLiteral("endX"), end.centre.x()},
            {QStringLiteral("y"), start.centre.y()}};
}

// Takes the values from before the edit and compares them with the present ones. A drag that
// begins or ends without moving the range still sends barsChanged, since dragging() has changed.
void RangeHistogramModel::afterEdit(const DayRange& before, bool wasDragging) {
    if (current() != before) Q_EMIT barsChanged();
    if (wasDragging != dragging()) Q_EMIT barsChanged();
    Q_EMIT stateChanged();
}

void RangeHistogramModel::press(double x, double y) {
    const DayRange before = current();
    const bool was = dragging();
    // The press point is the anchor for the whole gesture, so press has to come before dragTo and
    // release. After a press at x 100, moves to 110 and 125 reach the editor as 100 to 110 and 100
    // to 125, not as steps of 10 and 15. The press itself is a drag of zero length.
    pressAt_ = {x, y};
    editor_->drag(pressAt_, pressAt_);
    afterEdit(before, was);
}

void RangeHistogramModel::dragTo(double x, double y) {
    const DayRange before = current();
    const bool was = dragging();
    editor_->drag(pressAt_, {x, y});
    afterEdit(before, was);
}

void RangeHistogramModel::release(double x, double y) {
    const DayRange before = current();
    const bool was = dragging();
    editor_->release(pressAt_, {x, y});
    afterEdit(before, was);
}

// Sends stateChanged without barsChanged, so moving the pointer does not repaint the bars.
void RangeHistogramModel::hoverAt(double x, double y) {
    editor_->hover({x, y});
    Q_EMIT stateChanged();
}

void RangeHistogramModel::leave() {
    editor_->leave();
    Q_EMIT stateChanged();
}

// Ranges are not compared here: a new range that comes back through setRange sends barsChanged
// there.
void RangeHistogramModel::key(int step, bool shift, bool alt) {
    editor_->key(step, shift, alt);
    Q_EMIT stateChanged();
}

void RangeHistogramModel::adjust(int step) {
    editor_->adjust(step);
    Q_EMIT stateChanged();
}

}  // namespace velmora
