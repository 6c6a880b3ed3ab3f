/*
 * Turns one storage category of a scan into the strings, maps and lists that a QML sheet binds to,
 * and streams the rows the state does not hold itself. start() opens a requested bucket through
 * toggle() and then calls load(), which picks a bucket read, a path read or no read by category.
 * Progress reports replace the stored rows and emit changed(), upon which the getters build their
 * maps anew from those rows and the state. The state, category and reads have to be set before
 * start(), because load() looks at them once.
 */
#include "Features/Overview/CategoryDrillDownModel.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "Features/Explain/DrillDownPathRows.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

// Binds both reads to StreamingTopPaths. load() and toggle() go through reads_ rather than calling
// it directly, which is what lets setReads() put other functions in their place.
CategoryDrillDownModel::Reads CategoryDrillDownModel::Reads::index() {
    Reads reads;
    reads.topPaths = [](IndexStore& store, const std::string& scanId, const TopPathsFilter& filter,
                        std::int64_t limit, const StreamOptions<PathRows>& options) {
        StreamingTopPaths::topPaths(store, scanId, filter, limit, options);
    };
    reads.buckets = [](IndexStore& store, const std::string& scanId,
                       const StreamOptions<BucketRows>& options) {
        StreamingTopPaths::systemDataBuckets(store, scanId, options);
    };
    return reads;
}

CategoryDrillDownModel::CategoryDrillDownModel(QObject* parent) : QObject(parent) {}

// The streams go first: each requests its read's stop and delivers nothing more.
CategoryDrillDownModel::~CategoryDrillDownModel() {
    // The streams' callbacks capture this and write to the rows and flags, so the streams have to
    // end while those members still exist.
    bucketStreams_.clear();
    pathStream_.reset();
    bucketStream_.reset();
}

// Null again once the state is destroyed, since a QPointer clears itself; the methods that use
// state_ test it first for that reason.
VelmoraAppState* CategoryDrillDownModel::appState() const {
    return state_.data();
}

// The old connections are cut first, or a former state would go on triggering changed(). Null is
// accepted: content() then answers "empty" and figures() has no rollup.
void CategoryDrillDownModel::setAppState(VelmoraAppState* state) {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    state_ = state;
    if (state_) {
        // The header's figures and the per-app rows follow the state; the lists load once.
        const auto moved = [this] { Q_EMIT changed(); };
        connections_.push_back(connect(state_, &VelmoraAppState::categoryRollupChanged, this, moved));
        connections_.push_back(connect(state_, &VelmoraAppState::appRollupsChanged, this, moved));
        connections_.push_back(connect(state_, &VelmoraAppState::currentScanIdChanged, this, moved));
    }
    Q_EMIT changed();
}

QString CategoryDrillDownModel::category() const {
    return qtText(std::string(Categories::rawValue(category_)));
}

// A raw value that fromRaw() does not know leaves the category as it was; changed() is emitted
// either way.
void CategoryDrillDownModel::setCategory(const QString& raw) {
    if (const auto found = Categories::fromRaw(raw.toStdString())) category_ = *found;
    Q_EMIT changed();
}

QString CategoryDrillDownModel::startExpanded() const {
    return startExpanded_ ? qtText(std::string(SystemDataBuckets::rawValue(*startExpanded_))) : QString();
}

// Unlike setCategory(), a raw value that fromRaw() does not know clears the former one. start() is
// what acts on it, so setting it after the start opens nothing.
void CategoryDrillDownModel::setStartExpanded(const QString& raw) {
    startExpanded_ = SystemDataBuckets::fromRaw(raw.toStdString());
    Q_EMIT changed();
}

std::string CategoryDrillDownModel::blurbOf(Category category, const PlatformWords& words) {
    // Apps, System Data and developer caches have a wording per platform; the other three
    // categories read the same on both.
    const bool mac = namesTheMac(words);
    switch (category) {
        case Category::apps:
            return mac ? "Installed app binaries plus all their per-app data (Containers, Application "
                         "Support, "
                         "Caches, Logs): what macOS Settings > Storage rolls under \"Applications\"."
                       : "Installed Flatpak apps plus their per-app data in ~/.var/app.";
        case Category::systemData:
            return mac ? "macOS's catch-all for system caches, logs, temp files, local Time Machine "
                         "snapshots, iOS "
                         "device backups, and VM swap. Click a sub-bucket below to see what's inside."
                       : "The catch-all for system caches, logs and temp files. Snapshots of Btrfs or LVM "
                         "are not counted. Click a sub-bucket below to see what's inside.";
        case Category::devCache:
            // Xcode has no Linux build, so its caches are never found here.
            return mac ? L10n::tr("Caches owned by developer tools (Docker, Xcode, Node, Homebrew, Cargo, Go, "
                                  "Gradle, Maven, JetBrains, VS Code). Most are safe to clear and will be "
                                  "rebuilt on demand.")
                       : L10n::tr("Caches owned by developer tools (Docker, Node, Homebrew, Cargo, Go, Gradle, "
                                  "Maven, JetBrains, VS Code). Most are safe to clear and will be rebuilt on "
                                  "demand.");
        case Category::media:
            return L10n::tr("Photos, videos, music, raw camera files by extension.");
        case Category::documents:
            return "PDFs, office docs, text/markdown, ebooks by extension.";
        case Category::other:
            return L10n::tr(
                "Everything that didn't match a path rule or recognized extension. Often source code, "
                "archives, "
                "binaries, or untagged data.");
    }
    // Reached just for a value outside the cases, as the switch has no default.
    return {};
}

// With totals of 50, 30 and 20 the sum is 100, and the row of 30 hands 30.0 to formatShare(): a
// percentage, not a fraction.
std::string CategoryDrillDownModel::shareText(const CategoryRollupRow& row,
                                              const std::vector<CategoryRollupRow>& rollup) {
    std::int64_t sum = 0;
    for (const auto& each : rollup) sum += each.totalAllocSize;
    // Keeps the division below from running on 0, as with an empty rollup or one whose totals are
    // all 0.
    if (sum <= 0) return "-";
    return formatShare(static_cast<double>(row.totalAllocSize) / static_cast<double>(sum) * 100.0);
}

// Takes the rows by value, so the caller's list keeps its order. std::sort is not stable, so the
// second key is what fixes the order of equal totals: totals 10, 30, 10 with sort orders 2, 0, 1
// come out as 30, then the 10 of order 1, then the 10 of order 2.
CategoryDrillDownModel::BucketRows CategoryDrillDownModel::sortedBuckets(BucketRows rows) {
    std::sort(rows.begin(), rows.end(), [](const SystemDataBucketRow& a, const SystemDataBucketRow& b) {
        if (a.totalAllocSize != b.totalAllocSize) return a.totalAllocSize > b.totalAllocSize;
        return SystemDataBuckets::sortOrder(a.bucket) < SystemDataBuckets::sortOrder(b.bucket);
    });
    return rows;
}

// Shared by the category's empty card and the bucket rows, so that a failed read is worded alike
// in both.
std::string CategoryDrillDownModel::failureText() {
    return L10n::tr("Could not read the scan. Try again after the next scan.");
}

// The pointer leads into the state's own list. Use it within the same call and don't store it, as
// the list may change with the next rollup.
const CategoryRollupRow* CategoryDrillDownModel::rollupRow() const {
    if (!state_) return nullptr;
    for (const auto& row : state_->categoryRollup()) {
        if (row.category == category_) return &row;
    }
    return nullptr;
}

// The count handed to the category's stream as the number of files to expect. Without a rollup row
// it is empty, and load() starts the read all the same.
std::optional<std::int64_t> CategoryDrillDownModel::expected() const {
    const auto* row = rollupRow();
    return row ? std::optional<std::int64_t>(row->fileCount) : std::nullopt;
}

QString CategoryDrillDownModel::title() const {
    return qtText(Categories::displayName(category_));
}

QString CategoryDrillDownModel::blurb() const {
    return qtText(blurbOf(category_, *words_));
}

QVariantMap CategoryDrillDownModel::figures() const {
    const auto* row = rollupRow();
    // Without a row the text keys are missing altogether, so a reader has to look at hasRollup
    // first.
    if (row == nullptr) return {{QStringLiteral("hasRollup"), false}};
    // state_ can be used without a test here: rollupRow() returns a row just when there is a
    // state.
    return {{QStringLiteral("hasRollup"), true},
            {QStringLiteral("totalText"), qtText(formatBytes(row->totalAllocSize))},
            {QStringLiteral("itemsText"), qtText(formatCount(row->fileCount))},
            {QStringLiteral("shareText"), qtText(shareText(*row, state_->categoryRollup()))}};
}

// The missing scan is tested first and wins over any category. Apps are checked for rows here
// because their list lies ready in the state; the streamed categories keep their own content name
// even with no rows, and emptyText() supplies the words for that.
QString CategoryDrillDownModel::content() const {
    if (!state_ || !state_->currentScanId()) return QStringLiteral("empty");
    if (category_ == Category::systemData) return QStringLiteral("systemData");
    if (category_ == Category::apps)
        return state_->appRollups().empty() ? QStringLiteral("empty") : QStringLiteral("apps");
    return QStringLiteral("paths");
}

QString CategoryDrillDownModel::emptyText() const {
    // Looks at the list that belongs to the category, so a read that failed after delivering rows
    // does not count as empty.
    const bool none = category_ == Category::systemData ? buckets_.empty() : topPaths_.empty();
    return qtText(failed_ && none ? failureText() : L10n::tr("Nothing here in this scan."));
}

QVariantList CategoryDrillDownModel::topPaths() const {
    return DrillDownPathRows::maps(topPaths_);
}

// Joins a bucket's totals with what its own stream has delivered. No entry in bucketPaths_ means
// that no read was started for it, an entry without done that its read is still going, and done
// that the read ended, with or without a failure.
QVariantMap CategoryDrillDownModel::bucketMap(const SystemDataBucketRow& row) const {
    const auto found = bucketPaths_.find(row.bucket);
    const BucketPaths* entry = found == bucketPaths_.end() ? nullptr : &found->second;
    // An empty expanded_ equals no bucket, so nothing counts as expanded while none is open.
    const bool expanded = expanded_ == row.bucket;
    const bool hasRows = entry != nullptr && !entry->rows.empty();
    const bool done = entry != nullptr && entry->done;
    const QString raw = qtText(std::string(SystemDataBuckets::rawValue(row.bucket)));
    // "reading" also asks for the bucket to be open, so a closed bucket whose stream goes on does
    // not report it. A fraction of -1 stands for none, as in fetchFraction(). The skeleton needs a
    // read that is not done and the empty text one that is, so the two never show together.
    return {
        {QStringLiteral("key"), raw},
        {QStringLiteral("bucket"), raw},
        {QStringLiteral("name"), qtText(SystemDataBuckets::displayName(row.bucket, *words_))},
        {QStringLiteral("blurb"), qtText(SystemDataBuckets::blurb(row.bucket, *words_))},
        // A plain count: the bucket row reads like a counter, not like a figure.
        {QStringLiteral("itemsText"),
         qtText(L10n::plural(row.fileCount, "{} item", "{} items", std::to_string(row.fileCount)))},
        {QStringLiteral("bytesText"), qtText(formatBytes(row.totalAllocSize))},
        {QStringLiteral("expanded"), expanded},
        {QStringLiteral("reading"), expanded && entry != nullptr && !entry->done},
        {QStringLiteral("done"), done},
        {QStringLiteral("fraction"), entry && entry->fraction ? *entry->fraction : -1.0},
        {QStringLiteral("rows"), entry ? DrillDownPathRows::maps(entry->rows) : QVariantList{}},
        {QStringLiteral("showsSkeleton"), !hasRows && !done},
        {QStringLiteral("emptyText"),
         !hasRows && done ? qtText(entry->failed ? failureText() : L10n::tr("No files in this bucket."))
                          : QString()},
    };
}

QVariantMap CategoryDrillDownModel::bucket(const QString& raw) const {
    const auto found = SystemDataBuckets::fromRaw(raw.toStdString());
    // An unknown raw value gives an empty map, without even a key.
    if (!found) return {};
    for (const auto& row : buckets_) {
        if (row.bucket == *found) return bucketMap(row);
    }
    // A bucket missing from the list may still have been opened by toggle(), and bucketMap() finds
    // its streamed rows by key even so.
    return bucketMap(SystemDataBucketRow{*found, 0, 0});
}

QVariantList CategoryDrillDownModel::buckets() const {
    QVariantList list;
    // Sorts a copy on each call; buckets_ stays in the order the stream delivered.
    for (const auto& row : sortedBuckets(buckets_)) list.push_back(bucketMap(row));
    return list;
}

QVariantList CategoryDrillDownModel::apps() const {
    QVariantList list;
    if (!state_) return list;
    const auto& rollups = state_->appRollups();
    // The index is the position in the state's list, which openApp() expects back, so the rows
    // must not be sorted or filtered here without changing that as well.
    for (std::size_t index = 0; index < rollups.size(); ++index) {
        const auto& app = rollups[index];
        list.push_back(QVariantMap{
            {QStringLiteral("key"), qtText(app.bundleId)},
            {QStringLiteral("index"), static_cast<int>(index)},
            {QStringLiteral("bundleId"), qtText(app.bundleId)},
            // The name and id as a desktop file gives them, shown in the visible form.
            {QStringLiteral("bundleText"), qtText(VisibleName::of(app.bundleId))},
            {QStringLiteral("name"), qtText(VisibleName::of(app.displayName))},
            {QStringLiteral("bytesText"), qtText(formatBytes(app.totalAllocSize))},
            {QStringLiteral("last"), index + 1 == rollups.size()},
        });
    }
    return list;
}

QVariantMap CategoryDrillDownModel::selectedApp() const {
    if (!selectedApp_) return {};
    // The byte count crosses as a double, QML's own number type, which is exact for whole numbers
    // up to 2^53.
    return {{QStringLiteral("title"), qtText(selectedApp_->displayName)},
            {QStringLiteral("bundleId"), qtText(selectedApp_->bundleId)},
            {QStringLiteral("bytes"), static_cast<double>(selectedApp_->totalAllocSize)}};
}

// started_ is set before anything else, so a second call neither toggles the bucket shut nor
// begins a second load.
void CategoryDrillDownModel::start() {
    if (started_) return;
    started_ = true;
    if (startExpanded_) toggle(*startExpanded_);
    load();
}

// Starts at most one of the two category streams. fetching_ is true from construction on, so every
// way out of here has to lead to its being cleared.
void CategoryDrillDownModel::load() {
    const auto finish = [this] {
        fetching_ = false;
        Q_EMIT changed();
    };
    // The apps come from the state and need no read. Ending through finish() clears fetching_,
    // without which the sheet would go on looking busy.
    if (!state_ || !state_->currentScanId() || category_ == Category::apps) return finish();
    // Store and scan id are copied into the worker's function, which does not capture this: the
    // read keeps to the scan it began with and stays off the model's members.
    const auto store = state_->sharedStore();
    const std::string scanId = *state_->currentScanId();
    const auto count = expected();
    // Clears fetching_ here too, since a failed read may end without a report marked done. The
    // rows are left alone.
    const auto onEnd = [this](bool failed) {
        failed_ = failed;
        fetching_ = false;
        Q_EMIT changed();
    };
    if (category_ == Category::systemData) {
        auto read = reads_.buckets;
        // Held in a member because the stream has to outlive this call; resetting that member is
        // how the destructor stops it.
        bucketStream_ = IndexStream<BucketRows>::read(
            state_->pool(), count, [store, scanId, read](const StreamOptions<BucketRows>& options) {
                read(*store, scanId, options);
            });
        bucketStream_->consume(
            this,
            [this](StreamProgress<BucketRows> progress) {
                // A report replaces the whole list and is not appended to it.
                buckets_ = std::move(progress.value);
                fetchFraction_ = progress.fraction();
                // The last report ends the loading at once: no "100%" is ever shown.
                if (progress.done) fetching_ = false;
                Q_EMIT changed();
            },
            onEnd);
        return;
    }
    auto read = reads_.topPaths;
    const auto filter = TopPathsFilter::category(category_);
    pathStream_ = IndexStream<PathRows>::read(
        state_->pool(), count, [store, scanId, read, filter](const StreamOptions<PathRows>& options) {
            read(*store, scanId, filter, pathLimit, options);
        });
    pathStream_->consume(
        this,
        [this](StreamProgress<PathRows> progress) {
            topPaths_ = std::move(progress.value);
            fetchFraction_ = progress.fraction();
            if (progress.done) fetching_ = false;
            Q_EMIT changed();
        },
        onEnd);
}

// An unknown raw value is ignored without a signal.
void CategoryDrillDownModel::toggle(const QString& bucket) {
    if (const auto found = SystemDataBuckets::fromRaw(bucket.toStdString())) toggle(*found);
}

// expanded_ holds one bucket, so opening a second closes the first simply by overwriting it.
// Opening A, then B, then A again starts two streams: the third call finds A's entry and returns
// after the signal.
void CategoryDrillDownModel::toggle(SystemDataBucket bucket) {
    if (expanded_ == bucket) {
        expanded_.reset();
        Q_EMIT changed();
        return;
    }
    expanded_ = bucket;
    Q_EMIT changed();
    // Each bucket is read at most once while the sheet is open.
    if (bucketPaths_.count(bucket) != 0 || !state_ || !state_->currentScanId()) return;
    // This entry marks the bucket as read, and it stays after a failure, so reopening does not
    // read again. Without a scan the return above leaves no entry, and a later opening can still
    // start the read.
    bucketPaths_[bucket] = BucketPaths{};
    const auto store = state_->sharedStore();
    const std::string scanId = *state_->currentScanId();
    // The System Data category's count: the read goes through every System Data row.
    std::optional<std::int64_t> count;
    // expected() would not do here: it goes by category_, which need not be System Data when a
    // bucket is toggled.
    for (const auto& row : state_->categoryRollup()) {
        if (row.category == Category::systemData) count = row.fileCount;
    }
    auto read = reads_.topPaths;
    const auto filter = TopPathsFilter::systemDataBucket(bucket);
    // References into a std::map survive later insertions, and a slot per bucket lets several
    // streams run side by side.
    auto& stream = bucketStreams_[bucket];
    stream = IndexStream<PathRows>::read(
        state_->pool(), count, [store, scanId, read, filter](const StreamOptions<PathRows>& options) {
            read(*store, scanId, filter, bucketPathLimit, options);
        });
    // Both callbacks capture the bucket by value and look its entry up anew, so a report lands in
    // the right entry whichever bucket is open by then.
    stream->consume(
        this,
        [this, bucket](StreamProgress<PathRows> progress) {
            auto& entry = bucketPaths_[bucket];
            entry.fraction = progress.fraction();
            entry.done = progress.done;
            entry.rows = std::move(progress.value);
            Q_EMIT changed();
        },
        [this, bucket](bool failed) {
            auto& entry = bucketPaths_[bucket];
            // Ends the skeleton even when no report was marked done, as may happen with a failure.
            entry.done = true;
            entry.failed = failed;
            Q_EMIT changed();
        });
}

void CategoryDrillDownModel::openApp(int index) {
    if (!state_ || index < 0 || static_cast<std::size_t>(index) >= state_->appRollups().size()) return;
    // Keeps a copy of the rollup, so the open sheet's figures stay put when the state's list is
    // replaced.
    selectedApp_ = state_->appRollups()[static_cast<std::size_t>(index)];
    Q_EMIT selectedAppChanged();
}

void CategoryDrillDownModel::closeApp() {
    // With nothing open there is no change, hence no signal.
    if (!selectedApp_) return;
    selectedApp_.reset();
    Q_EMIT selectedAppChanged();
}

}  // namespace velmora
