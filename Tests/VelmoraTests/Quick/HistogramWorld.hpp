// A range histogram's inputs for the views: day bars over March 2026 with
// categories and two growth events ("day"), weeks ("week"), months
// ("month") or none ("empty"); the page's part played by taking back every
// reported range, with a log of the callbacks. Registered as "HistogramWorld".
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace velmora {
class RangeHistogramModel;
}

namespace velmora::test {

class HistogramWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList log MEMBER log_ NOTIFY changed)

public:
    explicit HistogramWorld(QObject* parent = nullptr);

    Q_INVOKABLE void fill(QObject* histogramModel, const QString& scene);
    // Where the middle of the day's bar (of March) sits, in the chart item.
    Q_INVOKABLE double xOfDay(int dayOfMonth) const;
    Q_INVOKABLE QString range() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<RangeHistogramModel> model_;
    QStringList log_;
};

}  // namespace velmora::test
