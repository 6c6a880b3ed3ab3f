// The range histogram's scenes.
#include "HistogramWorld.hpp"

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"
#include "../Gigabytes.hpp"

namespace velmora::test {

namespace {

std::vector<HistogramBar> bars(DateBucketGranularity granularity, Date from, Date to, const Calendar& calendar) {
    std::vector<HistogramBar> out;
    int i = 0;
    for (Date at = from; at < to; ++i) {
        const DateInterval b = bucket(granularity, at, calendar);
        HistogramBar bar;
        bar.start = b.start;
        bar.end = b.end;
        const std::int64_t apps = (i * 37 % 11) * 40 * MB;
        const std::int64_t dev = (i * 53 % 7) * 60 * MB;
        const std::int64_t media = (i % 5 == 0) ? 500 * MB : 30 * MB;
        bar.byCategory = {{Category::apps, apps, 3}, {Category::devCache, dev, 40}, {Category::media, media, 2}};
        bar.allocSize = apps + dev + media + 20 * MB;
        bar.fileCount = 45;
        out.push_back(bar);
        at = b.end;
    }
    return out;
}

QString dayText(Date date, const Calendar& calendar) {
    const auto c = calendar.components(secondsSince1970(date));
    return c ? QStringLiteral("%1/%2").arg(c->month).arg(c->day) : QString();
}

}  // namespace

HistogramWorld::HistogramWorld(QObject* parent) : QObject(parent) {}

void HistogramWorld::fill(QObject* histogramModel, const QString& scene) {
    model_ = qobject_cast<RangeHistogramModel*>(histogramModel);
    if (!model_) return;
    const Calendar& calendar = model_->calendar();
    const auto day = [&](int year, int month, int d) { return dateFromSeconds(*calendar.makeDate(year, month, d)); };
    RangeHistogramModel* model = model_;
    model->onDrag = [this, model](const DayRange& dragged) {
        model->setRange(dragged);
        log_.append(QStringLiteral("drag ") + range());
        Q_EMIT changed();
    };
    model->onCommit = [this](const DayRange&) {
        log_.append(QStringLiteral("commit ") + range());
        Q_EMIT changed();
    };
    model->onSelectEvent = [this](const GrowthEvent& event) {
        log_.append(QStringLiteral("event %1").arg(event.id));
        Q_EMIT changed();
    };
    if (scene == QStringLiteral("empty")) {
        model->setBars({}, DateBucketGranularity::day);
        return;
    }
    if (scene == QStringLiteral("week")) {
        model->setBars(bars(DateBucketGranularity::week, day(2026, 1, 5), day(2026, 6, 29), calendar),
                       DateBucketGranularity::week);
        model->setRange({day(2026, 3, 2), day(2026, 3, 29)});
        return;
    }
    if (scene == QStringLiteral("month")) {
        model->setBars(bars(DateBucketGranularity::month, day(2024, 1, 1), day(2026, 4, 1), calendar),
                       DateBucketGranularity::month);
        model->setRange({day(2025, 6, 1), day(2025, 11, 30)});
        return;
    }
    model->setBars(bars(DateBucketGranularity::day, day(2026, 3, 1), day(2026, 4, 1), calendar),
                   DateBucketGranularity::day);
    model->setStacked(true);
    model->setRange({day(2026, 3, 10), day(2026, 3, 16)});
    GrowthEvent first;
    first.id = 1;
    first.openedAt = day(2026, 3, 5) + std::chrono::hours(14);
    first.deltaBytes = 8'000 * MB;
    GrowthEvent second;
    second.id = 2;
    second.openedAt = day(2026, 3, 22) + std::chrono::hours(9);
    second.deltaBytes = 3'500 * MB;
    model->setEvents({first, second});
    if (scene == QStringLiteral("selected")) model->setSelectedEventId(2);
}

double HistogramWorld::xOfDay(int dayOfMonth) const {
    if (!model_) return 0;
    const auto start = model_->calendar().makeDate(2026, 3, dayOfMonth);
    return start ? model_->scale().x(*start + 12 * 3600.0) : 0;
}

QString HistogramWorld::range() const {
    if (!model_) return {};
    const DayRange current = model_->current();
    return dayText(current.start, model_->calendar()) + QStringLiteral("-") +
           dayText(current.end, model_->calendar());
}

}  // namespace velmora::test
