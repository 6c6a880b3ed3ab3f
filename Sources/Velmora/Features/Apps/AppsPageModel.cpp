#include "Features/Apps/AppsPageModel.hpp"

#include <algorithm>

#include "AppRemoval/AppRemovalSystem.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "State/AppSourceSlice.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string lowerASCII(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

const char* keyName(SortKey key) {
    switch (key) {
        case SortKey::name:
            return "name";
        case SortKey::binary:
            return "binary";
        case SortKey::size:
            return "size";
    }
    return "size";
}

}  // namespace

AppsPageModel::AppsPageModel(QObject* parent)
    : QObject(parent),
      installedRead_([](const std::string& home) { return AppRemovalSystem::installedApps(home); }) {}

VelmoraAppState* AppsPageModel::appState() const {
    return state_.data();
}

void AppsPageModel::setAppState(VelmoraAppState* state) {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    state_ = state;
    if (state_) {
        const auto moved = [this] { Q_EMIT changed(); };
        connections_.push_back(connect(state_, &VelmoraAppState::appRollupsChanged, this, moved));
        connections_.push_back(connect(state_, &VelmoraAppState::workflowChanged, this, moved));
        connections_.push_back(connect(state_, &VelmoraAppState::isRefreshingChanged, this, moved));
        connections_.push_back(connect(state_, &VelmoraAppState::refreshingPartsChanged, this, moved));
    }
    Q_EMIT changed();
}

QString AppsPageModel::content() const {
    if (!state_) return QStringLiteral("empty");
    if (state_->isScanning()) return QStringLiteral("running");
    if (state_->isRefreshing() && state_->appRollups().empty()) return QStringLiteral("skeleton");
    if (!state_->appRollups().empty()) return QStringLiteral("table");
    return QStringLiteral("empty");
}

bool AppsPageModel::reading() const {
    return state_ && state_->refreshingParts().count(RefreshPart::apps) != 0;
}

QString AppsPageModel::trailingText() const {
    if (!state_ || state_->appRollups().empty()) return {};
    std::int64_t total = 0;
    for (const auto& app : state_->appRollups()) total += app.totalAllocSize;
    const auto apps = static_cast<std::int64_t>(state_->appRollups().size());
    return q(L10n::plural(apps, "{} app · {}", "{} apps · {}", apps, formatBytes(total)));
}

// Linux has no system figure of an application's size to compare with.
QString AppsPageModel::infoText() {
    return q(L10n::tr("Velmora adds everything the app keeps in its data folder (~/.var/app)."));
}

std::vector<AppRollup> AppsPageModel::sorted() const {
    return state_ ? sortedApps(state_->appRollups(), sort_) : std::vector<AppRollup>{};
}

QVariantList AppsPageModel::rows() const {
    QVariantList list;
    if (!state_) return list;
    const auto& held = state_->appRollups();
    const auto apps = sorted();
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const auto& app = apps[i];
        const auto binary = binaryBytes(app);
        QVariantList segments;
        for (const auto& segment : barSegments(app)) segments.push_back(segment.toVariant());
        const auto found = installed_.find(lowerASCII(app.bundleId));
        const auto at = std::find_if(held.begin(), held.end(),
                                     [&](const AppRollup& each) { return each.bundleId == app.bundleId; });
        list.push_back(QVariantMap{
            {QStringLiteral("key"), q(app.bundleId)},
            {QStringLiteral("index"), static_cast<int>(at - held.begin())},
            // What is shown, in the visible form; the name as it is, for the removal's review.
            {QStringLiteral("name"), q(VisibleName::of(app.displayName))},
            {QStringLiteral("appName"), q(app.displayName)},
            {QStringLiteral("bundleId"), q(app.bundleId)},
            {QStringLiteral("bundleText"), q(VisibleName::of(app.bundleId))},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("binaryText"), binary >= 1 ? q(formatBytes(binary)) : QStringLiteral("-")},
            {QStringLiteral("totalText"), q(formatBytes(app.totalAllocSize))},
            {QStringLiteral("binaryBytes"), static_cast<double>(binary)},
            {QStringLiteral("appPath"), found == installed_.end() ? QString() : q(found->second)},
            {QStringLiteral("first"), i == 0},
        });
    }
    return list;
}

double AppsPageModel::scale() const {
    return barScale(sorted());
}

QVariantList AppsPageModel::columns() const {
    QVariantList list;
    for (const auto& [key, title] : {std::pair{SortKey::name, "App"}, std::pair{SortKey::binary, "Binary"},
                                     std::pair{SortKey::size, "Total"}}) {
        const bool active = sort_.key == key;
        list.push_back(QVariantMap{
            {QStringLiteral("key"), QString::fromLatin1(keyName(key))},
            {QStringLiteral("title"), QString::fromLatin1(title).toUpper()},
            {QStringLiteral("active"), active},
            {QStringLiteral("symbol"),
             active ? (sort_.ascending ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"))
                    : QString()},
            {QStringLiteral("tooltip"),
             q(L10n::tr("Sort by {}", QString::fromLatin1(title).toLower().toStdString()))},
        });
    }
    return list;
}

QVariantList AppsPageModel::legend() {
    QVariantList list;
    for (const auto& [label, color] : AppSourceSlice::headlineLegend())
        list.push_back(QVariantMap{{QStringLiteral("label"), q(label)}, {QStringLiteral("color"), color}});
    return list;
}

void AppsPageModel::appear() {
    if (!state_ || state_->pool() == nullptr) return;
    const std::string home = state_->home();
    auto read = installedRead_;
    runDetached(
        state_->pool(), this, [read, home] { return read(home); },
        [this](DetachedResult<std::vector<InstalledApp>> result) {
            installed_.clear();
            // None read: no explain buttons, the rows stay usable.
            for (const auto& app : std::move(result).valueOr({})) {
                installed_.emplace(lowerASCII(app.bundleId), app.path);
            }
            Q_EMIT changed();
        });
}

void AppsPageModel::sortBy(const QString& column) {
    const auto key = column == QStringLiteral("name")     ? SortKey::name
                     : column == QStringLiteral("binary") ? SortKey::binary
                                                          : SortKey::size;
    sort_ = sort_.clicked(key);
    Q_EMIT changed();
}

void AppsPageModel::open(int index) {
    if (!state_ || index < 0 || static_cast<std::size_t>(index) >= state_->appRollups().size()) return;
    state_->setActiveSheet(
        ActiveSheet{ActiveSheet::App{state_->appRollups()[static_cast<std::size_t>(index)]}});
}

}  // namespace velmora
