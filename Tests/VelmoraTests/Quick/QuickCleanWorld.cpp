// The Quick Clean page's test world.
#include "QuickCleanWorld.hpp"

#include "../DevCacheRows.hpp"
#include "../ModelLibraryRows.hpp"

#include <QFile>

#include "Design/Components/CacheRowFacts.hpp"
#include "Model/CleanCommand.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

namespace {

// An empty member list is passed on as no list at all, so a row without members differs from one
// that lists none. The last argument is half the size: 2,400,000,000 gives 1,200,000,000.
DevCacheRecord row(std::string detector, std::string path, std::string safety, std::int64_t size,
                   std::vector<std::string> members = {}) {
    std::optional<std::vector<std::string>> listed;
    if (!members.empty()) listed = std::move(members);
    return devCacheRow(std::move(detector), std::move(path), std::move(safety), size, std::move(listed),
                       size / 2);
}

}  // namespace

QuickCleanWorld::QuickCleanWorld(QObject* parent) : QObject(parent) {}

QString QuickCleanWorld::home() const {
    return QString::fromStdString(HomeFolder::path());
}

// Replaces the saved protection list whether or not rows are wanted; with mixed false the scan id
// is still set and the caches are emptied.
void QuickCleanWorld::showRows(bool mixed) {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    if (!state) return;
    const std::string h = HomeFolder::path();
    ProtectionList list;
    // The first path equals the whole Gradle row, while the second is just one of the Go row's two
    // members, which gives one row fully covered and one covered in part.
    for (const auto& path : {h + "/.gradle/caches", h + "/go/pkg/mod/cache"}) {
        list.add(path, ProtectionKind::protected_, {}, h);
    }
    state->protection().store().save(list);
    // The store writes the file and the model reads it back, so the reload must follow the save
    // for the rows to meet the new list.
    state->protection().reload();
    state->setCurrentScanId(std::string("S"));
    if (!mixed) {
        state->setDevCaches({});
        return;
    }
    // The sizes include edge cases: npm and pip tie at 2.4 GB, one cache is empty, and Docker has
    // a URL-like path instead of a folder.
    state->setDevCaches({
        row("npm", h + "/.npm/_cacache", "auto", 2'400'000'000),
        row("Yarn", h + "/.cache/yarn", "auto", 512'000'000),
        row("pip", h + "/.cache/pip", "auto", 2'400'000'000),
        row("Gradle", h + "/.gradle/caches", "auto", 1'100'000'000),
        row("Go", h + "/go/pkg/mod", "auto", 760'000'000,
            {h + "/go/pkg/mod/cache", h + "/go/pkg/mod/download"}),
        row("zero", h + "/.cache/empty", "auto", 0),
        row("Android", h + "/.android/avd", "destructive", 8'900'000'000),
        row("Cargo", h + "/.cargo/registry", "confirm", 1'300'000'000),
        row("Docker", "docker://images", "confirm", 0),
    });
}

// Adds the model rows after the mixed rows when others is set, or shows them alone, since
// setDevCaches takes the complete list.
void QuickCleanWorld::showModels(bool others, const QStringList& locked) {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    if (!state) return;
    const std::string h = HomeFolder::path();
    std::vector<DevCacheRecord> rows;
    if (others) {
        // Has to run before the list is read below, because it overwrites the protection file. The
        // locked paths then join its two entries; without others they join whatever the model
        // already holds.
        showRows(true);
        rows = state->devCaches();
    }
    ProtectionList list = state->protection().list();
    for (const auto& path : locked) list.add(path.toStdString(), ProtectionKind::protected_, {}, h);
    state->protection().store().save(list);
    state->protection().reload();
    state->setCurrentScanId(std::string("S"));
    for (auto& row : ModelLibraryRows{h}.rows()) rows.push_back(std::move(row));
    state->setDevCaches(std::move(rows));
}

// Leaves the file as an object that is opened and never closed, which no JSON parser accepts, then
// has the model read it.
void QuickCleanWorld::breakProtection() {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    if (!state) return;
    QFile file(state->protection().filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write("{broken");
    // Closing flushes the buffered bytes, so the reload sees the broken text and not an empty
    // file.
    file.close();
    state->protection().reload();
}

QString QuickCleanWorld::modelPath(const QString& tool) const {
    const ModelLibraryRows rows{HomeFolder::path()};
    if (tool == QStringLiteral("ollama")) return QString::fromStdString(rows.ollama());
    if (tool == QStringLiteral("huggingFace")) return QString::fromStdString(rows.huggingFace());
    if (tool == QStringLiteral("mlx")) return QString::fromStdString(rows.mlx());
    // Any other tool name gets the LM Studio path.
    return QString::fromStdString(rows.lmStudio());
}

void QuickCleanWorld::setCurrentScan(const QString& id) {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    if (!state) return;
    // An empty id means no current scan, not a scan with an empty name.
    state->setCurrentScanId(id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString()));
}

// The two flags are independent: refreshing can be on with an empty set of parts, and each call
// replaces the set from the call before.
void QuickCleanWorld::setRefreshing(bool refreshing, bool devCaches) {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    if (!state) return;
    state->setIsRefreshing(refreshing);
    state->setRefreshingParts(devCaches ? std::set<RefreshPart>{RefreshPart::devCaches}
                                        : std::set<RefreshPart>{});
}

QVariantMap QuickCleanWorld::rowFacts(const QString& path, const QString& tier, double bytes,
                                      bool showsConsequence, bool locked) const {
    // The size arrives as a double, the number type of QML, and the cast drops any fraction. No
    // application state is needed.
    auto record = row("Tool", path.toStdString(), tier.toStdString(), static_cast<std::int64_t>(bytes));
    if (!record.path.starts_with('/')) record.label = "Images";
    // A locked row names its own path as the protected one.
    const auto protection = locked ? ProtectionRowState::locked(ProtectionVerdict::inside(record.path))
                                   : ProtectionRowState::free();
    return CacheRowFacts::of(record, std::nullopt, showsConsequence, protection, HomeFolder::path());
}

}  // namespace velmora::test
