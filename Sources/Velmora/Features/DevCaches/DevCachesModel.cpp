// The Dev Caches page's model over the state.
#include "Features/DevCaches/DevCachesModel.hpp"

#include <QStringList>
#include <QVariantMap>

#include "Design/Components/CacheRowFacts.hpp"
#include "Features/DevCaches/DevCachesFigures.hpp"
#include "Intelligence/DevCacheDetectorCatalog.hpp"
#include "Intelligence/Models/ModelLibrary.hpp"
#include "Model/L10n.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QStringList texts(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) list.push_back(QString::fromStdString(value));
    return list;
}

}  // namespace

DevCachesModel::DevCachesModel(QObject* parent) : QObject(parent) {}

QObject* DevCachesModel::appStateObject() const {
    return state_.data();
}

void DevCachesModel::setAppStateObject(QObject* object) {
    auto* state = qobject_cast<VelmoraAppState*>(object);
    if (state == state_) return;
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
        disconnect(&state_->protection(), nullptr, this, nullptr);
    }
    state_ = state;
    if (state_) {
        for (auto signal :
             {&VelmoraAppState::devCachesChanged, &VelmoraAppState::workflowChanged,
              &VelmoraAppState::isRefreshingChanged, &VelmoraAppState::refreshingPartsChanged}) {
            connect(state_, signal, this, &DevCachesModel::changed);
        }
        connect(&state_->protection(), &ProtectionModel::listChanged, this, &DevCachesModel::changed);
    }
    Q_EMIT changed();
}

QString DevCachesModel::subtitle() const {
    return QString::fromStdString(
        DevCachesFigures::subtitle(state_ ? state_->devCaches() : std::vector<DevCacheRecord>{}));
}

bool DevCachesModel::isReading() const {
    return state_ && state_->refreshingParts().contains(RefreshPart::devCaches);
}

bool DevCachesModel::isScanning() const {
    return state_ && state_->isScanning();
}

QString DevCachesModel::content() const {
    using Content = DevCachesFigures::Content;
    if (!state_) return QStringLiteral("empty");
    const auto& rows = state_->devCaches();
    const bool library = !ModelLibrary::build(rows, {}).entries.empty();
    switch (DevCachesFigures::content(rows, isScanning(), state_->isRefreshing(), library)) {
        case Content::scanning:
            return QStringLiteral("scanning");
        case Content::skeleton:
            return QStringLiteral("skeleton");
        case Content::empty:
            return QStringLiteral("empty");
        case Content::groups:
            return QStringLiteral("groups");
        case Content::none:
            break;
    }
    return QStringLiteral("none");
}

QVariantList DevCachesModel::items() const {
    QVariantList out;
    if (!state_) return out;
    const ProtectionList& list = state_->protection().list();
    bool first = true;
    for (const auto& group : DevCachesFigures::grouped(DevCachesFigures::listRecords(state_->devCaches()))) {
        const auto info = DevCacheDetectorCatalog::info(group.detectorName);
        out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("header")},
                               {QStringLiteral("detectorName"), QString::fromStdString(group.detectorName)},
                               {QStringLiteral("displayName"), QString::fromStdString(info.displayName)},
                               {QStringLiteral("systemImage"), QString::fromStdString(info.systemImage)},
                               {QStringLiteral("infoParagraphs"),
                                texts(DevCacheDetectorCatalog::popoverParagraphs(group.detectorName))},
                               {QStringLiteral("infoHelp"),
                                QString::fromStdString(L10n::tr("What {} covers", info.displayName))},
                               {QStringLiteral("count"), static_cast<int>(group.records.size())},
                               {QStringLiteral("totalBytes"), static_cast<double>(group.totalBytes)}});
        for (const auto& row : group.records) {
            const auto protection = list.rowState(row);
            QVariantMap facts = CacheRowFacts::of(row, row.displayTitle(), false, protection, state_->home());
            const auto verdict = protection.verdict();
            facts[QStringLiteral("locked")] = protection.isLocked();
            facts[QStringLiteral("lockReason")] =
                QString::fromStdString(verdict ? verdict->reason() : std::string());
            facts[QStringLiteral("infoTitle")] = QString::fromStdString(row.displayTitle());
            facts[QStringLiteral("infoParagraphs")] = texts(DevCachesFigures::rowInfoParagraphs(row));
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("row")},
                                   {QStringLiteral("facts"), facts},
                                   {QStringLiteral("hairline"), !first}});
            first = false;
        }
    }
    return out;
}

void DevCachesModel::review(const QString& path) {
    if (!state_) return;
    state_->presentPlan(state_->planForDevCachePaths({path.toStdString()}));
}

}  // namespace velmora
