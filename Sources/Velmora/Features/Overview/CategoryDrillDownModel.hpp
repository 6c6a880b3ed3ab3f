// The state behind the sheet that explains one storage category of the
// current scan: the header's figures (read from the state as it changes),
// the category's 100 largest paths or its System Data buckets streamed from
// the index, each bucket's 50 largest files streamed on its first opening
// and kept for the sheet's life, the one open bucket, and the application
// whose sheet is shown over this one. Every read runs through an
// IndexStream; destroying the model (the sheet closing) stops them all. A
// failed read keeps the rows it delivered and, with none, reads as a failure
// rather than as an empty result. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Classification/SystemDataBucket.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "Model/AppRollup.hpp"
#include "Model/Category.hpp"
#include "Model/PlatformWords.hpp"
#include "Query/CategoryPathRow.hpp"
#include "Query/StreamProgress.hpp"
#include "Query/SystemDataBucketRow.hpp"
#include "Query/TopPathsFilter.hpp"
#include "State/IndexStream.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class IndexStore;
class VelmoraAppState;

class CategoryDrillDownModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // The category's raw value ("SystemData" ...).
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    // A bucket's raw value to open (and stream) as soon as the sheet starts; "" for none.
    Q_PROPERTY(QString startExpanded READ startExpanded WRITE setStartExpanded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString blurb READ blurb NOTIFY changed)
    // {hasRollup, totalText, itemsText, shareText}
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    // "empty", "systemData", "apps" or "paths".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool fetching READ fetching NOTIFY changed)
    // The category stream's fraction, or -1 while it has none.
    Q_PROPERTY(double fetchFraction READ fetchFraction NOTIFY changed)
    // The empty card's text: the failure's when a read failed with no rows.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // DrillDownPathRows maps of the largest paths.
    Q_PROPERTY(QVariantList topPaths READ topPaths NOTIFY changed)
    // [{key, bucket, name, blurb, itemsText, bytesText, expanded, reading,
    // done, fraction, rows, showsSkeleton, emptyText}], largest first.
    Q_PROPERTY(QVariantList buckets READ buckets NOTIFY changed)
    // [{key, index, bundleId, bundleText, name, bytesText, last}] in the
    // state's order; bundleText and name in the visible form.
    Q_PROPERTY(QVariantList apps READ apps NOTIFY changed)
    // {title, bundleId, bytes} of the application shown over the sheet; empty for none.
    Q_PROPERTY(QVariantMap selectedApp READ selectedApp NOTIFY selectedAppChanged)

public:
    using PathRows = std::vector<CategoryPathRow>;
    using BucketRows = std::vector<SystemDataBucketRow>;
    // The index reads, on a worker; tests script them.
    struct Reads {
        std::function<void(IndexStore&, const std::string& scanId, const TopPathsFilter&, std::int64_t limit,
                           const StreamOptions<PathRows>&)>
            topPaths;
        std::function<void(IndexStore&, const std::string& scanId, const StreamOptions<BucketRows>&)> buckets;
        static Reads index();
    };
    static constexpr std::int64_t pathLimit = 100;
    static constexpr std::int64_t bucketPathLimit = 50;

    explicit CategoryDrillDownModel(QObject* parent = nullptr);
    ~CategoryDrillDownModel() override;

    void setReads(Reads reads) { reads_ = std::move(reads); }
    void setWords(const PlatformWords& words) { words_ = &words; }

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QString category() const;
    void setCategory(const QString& raw);
    QString startExpanded() const;
    void setStartExpanded(const QString& raw);

    QString title() const;
    QString blurb() const;
    QVariantMap figures() const;
    QString content() const;
    bool fetching() const { return fetching_; }
    double fetchFraction() const { return fetchFraction_.value_or(-1.0); }
    QString emptyText() const;
    QVariantList topPaths() const;
    QVariantList buckets() const;
    QVariantList apps() const;
    QVariantMap selectedApp() const;

    // The sheet shows: opens `startExpanded`, then loads (once per model).
    Q_INVOKABLE void start();
    // Opens the bucket (closing another), or closes it when open; its first
    // opening starts its stream, which keeps running while it is closed.
    Q_INVOKABLE void toggle(const QString& bucket);
    // The application row at that index of the state's list opens its sheet over this one.
    Q_INVOKABLE void openApp(int index);
    Q_INVOKABLE void closeApp();
    // The map of one bucket as its card would show it, listed or not (0 bytes and items then).
    Q_INVOKABLE QVariantMap bucket(const QString& raw) const;

    // The blurb of a category, with the Linux words unless told otherwise.
    static std::string blurbOf(Category category, const PlatformWords& words = PlatformWords::system());
    // The category's share of the sum of every category's total, or "-" when that sum is not above 0.
    static std::string shareText(const CategoryRollupRow& row, const std::vector<CategoryRollupRow>& rollup);
    // Buckets largest first, equal totals by their listing order.
    static BucketRows sortedBuckets(BucketRows rows);
    static std::string failureText();

    // For tests: how many bucket streams were started, and whether any stream still runs.
    int bucketStreamCount() const { return static_cast<int>(bucketStreams_.size()); }
    std::optional<SystemDataBucket> expandedBucket() const { return expanded_; }

Q_SIGNALS:
    void changed();
    void selectedAppChanged();

private:
    struct BucketPaths {
        PathRows rows;
        std::optional<double> fraction;
        bool done = false;
        bool failed = false;
    };

    void load();
    void toggle(SystemDataBucket bucket);
    const CategoryRollupRow* rollupRow() const;
    std::optional<std::int64_t> expected() const;
    QVariantMap bucketMap(const SystemDataBucketRow& row) const;

    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    Reads reads_ = Reads::index();
    const PlatformWords* words_ = &PlatformWords::system();
    Category category_ = Category::other;
    std::optional<SystemDataBucket> startExpanded_;
    bool started_ = false;

    PathRows topPaths_;
    bool fetching_ = true;
    std::optional<double> fetchFraction_;
    bool failed_ = false;
    BucketRows buckets_;
    std::map<SystemDataBucket, BucketPaths> bucketPaths_;
    std::optional<SystemDataBucket> expanded_;
    std::optional<AppRollup> selectedApp_;

    std::unique_ptr<IndexStream<PathRows>> pathStream_;
    std::unique_ptr<IndexStream<BucketRows>> bucketStream_;
    std::map<SystemDataBucket, std::unique_ptr<IndexStream<PathRows>>> bucketStreams_;
};

}  // namespace velmora
