/*
 * Turns a text typed into a date field, or a step of days, into a clamped day for the owner. Both
 * commit() and step() end in hand(), which calls onChange and then emits changed(). The shown day
 * itself is set only by show(), so a picked day appears only once show() is called with it.
 */
#include "Features/TimeRange/DateFieldModel.hpp"

#include <algorithm>

#include "DateRange/DateSeconds.hpp"
#include "Model/DateText.hpp"

namespace velmora {

DateFieldModel::DateFieldModel(std::string label, const Calendar& calendar, std::function<Date()> now,
                               QObject* parent)
    : QObject(parent),
      label_(std::move(label)),
      calendar_(calendar),
      now_(std::move(now)),
      locale_(DateText::systemLocale()) {}

void DateFieldModel::setLocale(std::string locale) {
    locale_ = std::move(locale);
    Q_EMIT changed();
}

void DateFieldModel::show(std::optional<Date> day, DateInterval bounds) {
    if (day_ == day && bounds_ == bounds) return;
    day_ = day;
    bounds_ = bounds;
    Q_EMIT changed();
}

QString DateFieldModel::text() const {
    // value_or evaluates its argument even when a day is set, so now_ must be callable at all
    // times.
    return QString::fromStdString(DateText::medium(day_.value_or(now_()), calendar_, locale_));
}

bool DateFieldModel::commit(const QString& text) {
    if (!day_) return false;
    const auto day = DateText::parseMedium(text.toStdString(), calendar_, locale_);
    if (!day) {
        // The field goes back to the day it showed.
        Q_EMIT changed();
        return false;
    }
    hand(*day);
    return true;
}

void DateFieldModel::step(int days) {
    if (!day_) return;
    const auto moved = calendar_.adding(CalendarUnit::day, days, secondsSince1970(*day_));
    if (moved) hand(dateFromSeconds(*moved));
}

// std::clamp needs a lower bound that is not above the upper one, so an end before the start
// counts as the start.
Date DateFieldModel::clamped(Date day) const {
    // The bounds start on a day's first moment (or in the distant past).
    return std::clamp(day, bounds_.start, std::max(bounds_.start, bounds_.end));
}

void DateFieldModel::hand(Date day) {
    const Date picked = clamped(day);
    if (onChange) onChange(picked);
    Q_EMIT changed();
}

}  // namespace velmora
