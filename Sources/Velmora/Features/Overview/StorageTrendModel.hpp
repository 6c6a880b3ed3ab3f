// The storage trend card's figures: the bytes indexed by each scan of the
// current scan's roots against the bytes reclaimed by plan runs on those
// scans (less what was put back out of the Trash, as the ledger records
// it), in a range of the last 30 days, 90 days or everything; its headline
// figures, its chart scale and the point nearest the pointer. The pure rules
// are static; the object works them out again from the application state
// whenever its scans, current scan, history or ledger entries change, and
// keeps only the range and the hovered point of its own. Hovering changes
// the hover figures alone, so the painted plot is not drawn again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include "Design/Components/ChartScale.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"
#include "Model/UndoLogEntry.hpp"
#include "Platform/Calendar.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class LedgerModel;
class VelmoraAppState;

class StorageTrendModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // "days30", "days90" or "all".
    Q_PROPERTY(QString range READ rangeText WRITE setRangeText NOTIFY changed)
    // The painted plot's size, which the scale is made for.
    Q_PROPERTY(double chartWidth READ chartWidth WRITE setChartWidth NOTIFY plotChanged)
    Q_PROPERTY(double chartHeight READ chartHeight WRITE setChartHeight NOTIFY plotChanged)
    Q_PROPERTY(bool showsChart READ showsChart NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY changed)
    // [{key, label, value, color}] in order.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    // What the growth leaves out as Velmora's reclaim's; empty when nothing.
    Q_PROPERTY(QString reclaimNote READ reclaimNote NOTIFY changed)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY changed)
    Q_PROPERTY(QRectF plotRect READ plotRect NOTIFY plotChanged)
    // The selected point (hovered, else the last) and the hover's marks.
    Q_PROPERTY(bool hovering READ hovering NOTIFY hoverChanged)
    Q_PROPERTY(double ruleX READ ruleX NOTIFY hoverChanged)
    Q_PROPERTY(bool hasIndexedDot READ hasIndexedDot NOTIFY hoverChanged)
    Q_PROPERTY(QPointF indexedDot READ indexedDot NOTIFY hoverChanged)
    Q_PROPERTY(bool hasReclaimedDot READ hasReclaimedDot NOTIFY hoverChanged)
    Q_PROPERTY(QPointF reclaimedDot READ reclaimedDot NOTIFY hoverChanged)
    Q_PROPERTY(QPointF tooltipCentre READ tooltipCentre NOTIFY hoverChanged)
    Q_PROPERTY(QString tooltipTitle READ tooltipTitle NOTIFY hoverChanged)
    Q_PROPERTY(QString tooltipIndexed READ tooltipIndexed NOTIFY hoverChanged)
    Q_PROPERTY(QString tooltipReclaimed READ tooltipReclaimed NOTIFY hoverChanged)
    // The selected point's plotted values, read out by assistive technology.
    Q_PROPERTY(QString selectedValues READ selectedValues NOTIFY hoverChanged)

public:
    enum class TrendRange { days30, days90, all };

    struct TrendPoint {
        Date date;
        std::optional<double> indexed;  // absent while no peer scan precedes the point
        double reclaimed = 0;
        bool isScan = false;
        bool operator==(const TrendPoint&) const = default;
    };

    struct Headline {
        std::int64_t latest = 0;
        std::optional<Date> latestAt;     // when the latest bytes were indexed
        std::optional<TrendPoint> first;  // the first shown point with `indexed`
        double change = 0;                // without what was set aside
        std::int64_t reclaimedTotal = 0;
        // Bytes Velmora's reclaims moved into the Trash inside the roots
        // from outside them since the first point: not growth.
        std::int64_t setAside = 0;
    };

    // How far left or right of the plot the pointer still picks a point.
    static constexpr double hoverSlack = 8;
    static constexpr double tooltipInset = 80;
    static constexpr double tooltipLift = 46;
    static constexpr double tooltipTopInset = 30;

    explicit StorageTrendModel(QObject* parent = nullptr);
    ~StorageTrendModel() override;

    // The standardised set of the paths (dot segments and a trailing "/"
    // removed).
    static std::set<std::string> normalizedRoots(const std::vector<std::string>& paths);
    // The scans of the current scan's roots, complete or not, in list order;
    // none without a current scan or its roots.
    static std::vector<ScanSummary> sameRootScans(const std::vector<ScanSummary>& scans,
                                                  const std::optional<std::string>& currentScanId);
    // Of those, the complete ones. An incomplete scan, the current one too,
    // never makes a point: what it did not reach would read as a fall.
    static std::vector<ScanSummary> peerScans(const std::vector<ScanSummary>& scans,
                                              const std::optional<std::string>& currentScanId);
    // The runs against the given scans (the runs of an incomplete scan did
    // reclaim, so the same-root scans are given).
    static std::vector<UndoLogEntry> peerHistory(const std::vector<UndoLogEntry>& history,
                                                 const std::vector<ScanSummary>& peers);
    // One point per dated scan and per run, in date order (a scan before a
    // run at the same instant); a run counts what it reclaimed less what its
    // ledger entry lists as put back.
    static std::vector<TrendPoint> buildPoints(const std::vector<ScanSummary>& scans,
                                               const std::vector<UndoLogEntry>& history,
                                               const std::map<std::string, ReclaimLedgerEntry>& ledger = {});
    static std::vector<TrendPoint> filtered(const std::vector<TrendPoint>& points, TrendRange range, Date now,
                                            const Calendar& calendar);
    // `current` counts only when complete; `history` and `roots` give what
    // is set aside from the change, but for the items `ledger` lists as put back.
    static Headline headline(const std::vector<TrendPoint>& shown, const std::optional<ScanSummary>& current,
                             const std::vector<UndoLogEntry>& history = {},
                             const std::vector<std::string>& roots = {},
                             const std::map<std::string, ReclaimLedgerEntry>& ledger = {});
    // What the current scan's "Indexed now" leaves out: what its own runs
    // moved to a Trash inside its roots, still there (ReclaimTrashMoves).
    static std::int64_t uncountedOf(const std::vector<UndoLogEntry>& history,
                                    const std::map<std::string, ReclaimLedgerEntry>& ledger,
                                    const ScanSummary* current);
    // The card's note: what the change sets aside, and what the indexed
    // total leaves out until the next scan, each when there is any.
    static std::string reclaimNoteOf(std::int64_t setAside, std::int64_t uncounted);
    // "+" or "-" and the absolute change.
    static std::string growthText(double change);
    static bool hasAnyData(const std::vector<ScanSummary>& peers, std::size_t pointCount);
    static ChartScale scaleFor(const std::vector<TrendPoint>& shown, QSizeF size,
                               const ChartScale::Measure& measure = {});
    // The shown point nearest the pointer's x (in the chart item), or none
    // when the pointer is further than 8 points beside the plot.
    static std::optional<std::size_t> nearest(const std::vector<TrendPoint>& shown, const ChartScale& scale,
                                              double pointerX);
    // Where the tooltip of a point is centred, in the chart item.
    static QPointF tooltipCentreFor(const ChartScale& scale, const TrendPoint& point);

    static double seconds(Date date);
    static std::optional<TrendRange> rangeFromText(const std::string& text);
    // A point's plotted values, named as the chart names them: "Date Mar 03,
    // Bytes 1.2 GB, Series Indexed; Date Mar 03, Bytes 300 MB, Series
    // Reclaimed" (no indexed value before the first peer scan).
    static std::string valuesText(const TrendPoint& point, const std::string& date);

    // The clock and calendar of the range filter (the system's by default).
    void setClock(std::function<Date()> now);
    void setCalendar(const Calendar& calendar);
    // The ledger whose put-back marks the reclaimed total leaves out (the
    // shared one by default).
    void setLedger(LedgerModel* ledger);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString rangeText() const;
    void setRangeText(const QString& range);
    double chartWidth() const { return chartSize_.width(); }
    void setChartWidth(double width);
    double chartHeight() const { return chartSize_.height(); }
    void setChartHeight(double height);

    bool showsChart() const { return shown_.size() >= 2; }
    QString emptyTitle() const;
    QString emptyDetail() const;
    QVariantList stats() const { return stats_; }
    QString reclaimNote() const { return reclaimNote_; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    QRectF plotRect() const { return scale_.plot(); }

    bool hovering() const { return hovered_.has_value(); }
    double ruleX() const;
    bool hasIndexedDot() const;
    QPointF indexedDot() const;
    bool hasReclaimedDot() const { return selected() != nullptr; }
    QPointF reclaimedDot() const;
    QPointF tooltipCentre() const;
    QString tooltipTitle() const;
    QString tooltipIndexed() const;
    QString tooltipReclaimed() const;
    QString selectedValues() const;

    // What the painted plot draws.
    const std::vector<TrendPoint>& shown() const { return shown_; }
    const ChartScale& scale() const { return scale_; }
    const Calendar& calendar() const { return *calendar_; }

    // The pointer over the chart at x (in the chart item), and its leaving.
    Q_INVOKABLE void hoverAt(double x);
    Q_INVOKABLE void endHover();

Q_SIGNALS:
    void changed();
    void plotChanged();
    void hoverChanged();

private:
    void connectSources();
    void update();
    void rescale();
    const TrendPoint* selected() const;

    QPointer<VelmoraAppState> state_;
    QPointer<LedgerModel> ledger_;
    std::vector<QMetaObject::Connection> connections_;
    std::function<Date()> now_;
    std::unique_ptr<Calendar> calendar_;
    TrendRange range_ = TrendRange::all;
    QSizeF chartSize_;
    std::vector<TrendPoint> shown_;
    bool hasAnyData_ = false;
    QVariantList stats_;
    QString reclaimNote_;
    ChartScale scale_;
    std::optional<std::size_t> hovered_;
};

}  // namespace velmora
