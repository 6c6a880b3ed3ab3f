// One date field of the Time Range controls: the day it shows in the display
// locale's medium date, the days it accepts, and what the user commits. A
// typed text is read back in the same locale; Up and Down step one day. A
// committed day is clamped to the accepted days and handed to `onChange`;
// an unreadable text changes nothing. Without a day the field shows today
// and is disabled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Model/Date.hpp"
#include "Model/DateInterval.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class DateFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A date field is made by the time range page's model.")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)

public:
    DateFieldModel(std::string label, const Calendar& calendar, std::function<Date()> now,
                   QObject* parent = nullptr);

    // The locale of the texts; the display locale unless a test sets one.
    void setLocale(std::string locale);
    // The day shown (none: today, disabled) and the days accepted.
    void show(std::optional<Date> day, DateInterval bounds);

    QString label() const { return QString::fromStdString(label_); }
    QString text() const;
    bool enabled() const { return day_.has_value(); }
    std::optional<Date> day() const { return day_; }

    // Reads the text as a day; false (and nothing changes) when it is none.
    Q_INVOKABLE bool commit(const QString& text);
    // The shown day moved by whole days.
    Q_INVOKABLE void step(int days);

    std::function<void(Date)> onChange;

Q_SIGNALS:
    void changed();

private:
    void hand(Date day);
    Date clamped(Date day) const;

    std::string label_;
    const Calendar& calendar_;
    std::function<Date()> now_;
    std::string locale_;
    std::optional<Date> day_;
    DateInterval bounds_{};
};

}  // namespace velmora
