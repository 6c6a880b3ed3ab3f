// The state behind an application's sheet: the application (the state's
// rollup of that bundle id, else the name and size the presenter gave), its
// three key figures, its footprint by source for the bar and the legend, and
// its 200 largest files streamed from the current scan's index by bundle id
// through an IndexStream (stopped when the model goes with its sheet). A
// failed read keeps the rows it delivered and, with none, reads as a failure
// rather than as an application without files. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Model/AppRollup.hpp"
#include "Query/CategoryPathRow.hpp"
#include "Query/StreamProgress.hpp"
#include "State/IndexStream.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class IndexStore;
class VelmoraAppState;

class AppDrillDownModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(QString bundleId READ bundleId WRITE setBundleId NOTIFY changed)
    // The presenter's name and size, shown when the state holds no rollup of the bundle id.
    Q_PROPERTY(QString fallbackName MEMBER fallbackName_ NOTIFY changed)
    Q_PROPERTY(double fallbackBytes MEMBER fallbackBytes_ NOTIFY changed)
    // The application's name and bundle id as shown, in the visible form (a
    // desktop file's Name= may hold a line break, an override or an escape),
    // and its name as it is, which the removal's review is given.
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString bundleText READ bundleText NOTIFY changed)
    // {total, binary, timesBinary}
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    // [{key, label, color, bytesText, shareText}], largest first.
    Q_PROPERTY(QVariantList slices READ slices NOTIFY changed)
    // "200 largest, by size", "0 paths" or "Largest first".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool fetching READ fetching NOTIFY changed)
    // The stream's fraction, or -1 while it has none.
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    // DrillDownPathRows maps, largest first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "" while rows show or arrive; else "No file rows found" or the failure text.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    using PathRows = std::vector<CategoryPathRow>;
    // The index read, on a worker; tests script it.
    using Read = std::function<void(IndexStore&, const std::string& scanId, const std::string& bundleId,
                                    std::int64_t limit, const StreamOptions<PathRows>&)>;
    static constexpr std::int64_t pathLimit = 200;

    explicit AppDrillDownModel(QObject* parent = nullptr);
    ~AppDrillDownModel() override;

    static Read indexRead();
    void setRead(Read read) { read_ = std::move(read); }

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString bundleId() const { return QString::fromStdString(bundleId_); }
    void setBundleId(const QString& value);
    bool fetching() const { return fetching_; }
    double fraction() const { return fraction_.value_or(-1.0); }
    QVariantList rows() const;
    QString emptyText() const;
    QString displayName() const;
    QString appName() const;
    QString bundleText() const;
    QVariantMap figures() const;
    QVariantList slices() const;
    QString subtitle() const;
    bool failed() const { return failed_; }
    // The bar's segment widths in a bar that wide.
    Q_INVOKABLE QVariantList segmentWidths(double width) const;
    // The application shown.
    AppRollup rollup() const;

    // The sheet shows: its one read starts (nothing without a scan or a bundle id).
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();

private:
    QPointer<VelmoraAppState> state_;
    Read read_ = indexRead();
    std::string bundleId_;
    QString fallbackName_;
    double fallbackBytes_ = 0;
    bool started_ = false;
    PathRows rows_;
    bool fetching_ = true;
    bool failed_ = false;
    std::optional<double> fraction_;
    std::unique_ptr<IndexStream<PathRows>> stream_;
};

}  // namespace velmora
