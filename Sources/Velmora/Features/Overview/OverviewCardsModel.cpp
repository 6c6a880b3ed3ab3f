/*
 * Keeps the Overview's cards as ready-made maps that QML reads, and passes the cards' clicks on to
 * the state. A change of state rewires the signals in connectSources and then runs update; after
 * that, each wired signal runs update again. update gathers the state's figures, lets the content
 * types work out the texts and fractions, flattens them with the map helpers and ends with a
 * single changed signal. The actions return without effect while no state is set.
 */
#include "Features/Overview/OverviewCardsModel.hpp"

#include <algorithm>

#include "Design/Theme/Theme.hpp"
#include "Model/L10n.hpp"
#include "State/AppSourceSlice.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// The keys are the names QML reads, so a renamed key must change there too. safeBytes goes over as
// a double, the number type of JavaScript, which holds whole byte counts exactly up to 2^53.
QVariantMap heroMap(const OverviewHeroContent& hero) {
    return {{QStringLiteral("volumeName"), qtText(hero.volumeName)},
            {QStringLiteral("driveSymbol"), qtText(hero.driveSymbol)},
            {QStringLiteral("freeSpaceInfo"), qtText(hero.freeSpaceInfo)},
            {QStringLiteral("hasVolume"), hero.hasVolume},
            {QStringLiteral("usedFraction"), hero.usedFraction},
            {QStringLiteral("usedText"), qtText(hero.usedText)},
            {QStringLiteral("freeText"), qtText(hero.freeText)},
            {QStringLiteral("capacityText"), qtText(hero.capacityText)},
            {QStringLiteral("noVolumeText"), qtText(hero.noVolumeText)},
            {QStringLiteral("banner"), hero.banner},
            {QStringLiteral("reading"), hero.reading},
            {QStringLiteral("safeBytes"), static_cast<double>(hero.safeBytes)},
            {QStringLiteral("safeInfo"), qtText(hero.safeInfo)},
            {QStringLiteral("safeShortText"), qtText(hero.safeShortText)},
            {QStringLiteral("safeShortHelp"), qtText(hero.safeShortHelp)},
            {QStringLiteral("unusedText"), qtText(hero.unusedText)}};
}

// Rows and segments take their colour from the same Theme lookup by category, so a category looks
// alike in the bar and the list. Segments carry no width: that depends on the drawn bar, and
// segmentWidths works it out from the content kept in the model. The category key is the raw value
// that openCategory turns back into a category.
QVariantMap distributionMap(const DistributionContent& content) {
    QVariantList rows;
    for (const auto& row : content.rows) {
        rows.push_back(
            QVariantMap{{QStringLiteral("category"), qtText(std::string(Categories::rawValue(row.category)))},
                        {QStringLiteral("name"), qtText(row.name)},
                        {QStringLiteral("color"), Theme::color(row.category)},
                        {QStringLiteral("shareText"), qtText(row.shareText)},
                        {QStringLiteral("barFraction"), row.barFraction},
                        {QStringLiteral("countText"), qtText(row.countText)},
                        {QStringLiteral("bytesText"), qtText(row.bytesText)},
                        {QStringLiteral("accessible"), qtText(row.name + ", " + row.bytesText)},
                        {QStringLiteral("tooltip"), qtText(row.tooltip)}});
    }
    QVariantList segments;
    for (const auto& row : content.segments) {
        segments.push_back(
            QVariantMap{{QStringLiteral("category"), qtText(std::string(Categories::rawValue(row.category)))},
                        {QStringLiteral("color"), Theme::color(row.category)},
                        {QStringLiteral("accessible"), qtText(row.name + ", " + row.bytesText)},
                        {QStringLiteral("tooltip"), qtText(row.tooltip)}});
    }
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("segments"), segments},
            {QStringLiteral("showsSkeleton"), content.showsSkeleton},
            {QStringLiteral("showsEmpty"), content.showsEmpty}};
}

// Serves both bar cards, which differ in their content and in the legend passed in. The legend is
// sent even when the card has no bars.
QVariantMap cardMap(const BarCardsContent::Card& card, const QVariantList& legend) {
    QVariantList bars;
    for (const auto& bar : card.bars) {
        QVariantList segments;
        for (const auto& segment : bar.segments) segments.push_back(segment.toVariant());
        bars.push_back(QVariantMap{{QStringLiteral("id"), qtText(bar.id)},
                                   {QStringLiteral("name"), qtText(bar.name)},
                                   {QStringLiteral("seed"), qtText(bar.seed)},
                                   {QStringLiteral("segments"), segments},
                                   {QStringLiteral("valueText"), qtText(bar.valueText)},
                                   {QStringLiteral("tooltip"), qtText(bar.tooltip)}});
    }
    return {{QStringLiteral("bars"), bars},
            {QStringLiteral("scale"), card.scale},
            {QStringLiteral("showsSkeleton"), card.showsSkeleton},
            {QStringLiteral("showsEmpty"), card.showsEmpty},
            {QStringLiteral("legend"), legend}};
}

QVariantMap legendItem(const std::string& label, const QColor& color) {
    return {{QStringLiteral("label"), qtText(label)}, {QStringLiteral("color"), color}};
}

QVariantList appLegend() {
    QVariantList items;
    for (const auto& [label, color] : AppSourceSlice::headlineLegend())
        items.push_back(legendItem(label, color));
    return items;
}

// The order of the items here is the order of the list QML receives.
QVariantList tierLegend() {
    return {legendItem(L10n::tr("Auto"), Theme::color("ok")),
            legendItem(L10n::tr("Confirm"), Theme::color("warn")),
            legendItem(L10n::tr("Destructive"), Theme::color("danger"))};
}

}  // namespace

OverviewCardsModel::OverviewCardsModel(QObject* parent) : QObject(parent) {
    // Fills the maps before a state is set, so that QML finds all their keys from the start.
    update();
}

VelmoraAppState* OverviewCardsModel::appState() const {
    return state_.data();
}

void OverviewCardsModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    state_ = state;
    // Wire first, then update, so the cards catch up with whatever the new state already holds.
    // update also emits changed, which is the notify signal of appState, so no separate signal is
    // needed here.
    connectSources();
    update();
}

void OverviewCardsModel::connectSources() {
    // The old connections go first, also when the new state is null; otherwise a replaced state
    // would still redraw these cards, and setting it again later would connect it twice.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (!state_) return;
    VelmoraAppState* state = state_;
    // The loop over a braced list compiles only while its entries share one pointer type, so a
    // signal with other arguments needs its own connect. A new figure read in update needs its
    // change signal here, or the cards would show it late.
    for (const auto signal : {&VelmoraAppState::volumeChanged, &VelmoraAppState::mountedVolumesChanged,
                              &VelmoraAppState::scanningDriveChanged, &VelmoraAppState::scansChanged,
                              &VelmoraAppState::currentScanIdChanged, &VelmoraAppState::workflowChanged,
                              &VelmoraAppState::devCachesChanged, &VelmoraAppState::appRollupsChanged,
                              &VelmoraAppState::categoryRollupChanged, &VelmoraAppState::isRefreshingChanged,
                              &VelmoraAppState::unusedItemsChanged, &VelmoraAppState::unusedRunChanged})
        connections_.push_back(connect(state, signal, this, &OverviewCardsModel::update));
    // The protected list lives in a model of its own, not in the state's signals, so it is
    // connected apart.
    connections_.push_back(
        connect(&state->protection(), &ProtectionModel::listChanged, this, &OverviewCardsModel::update));
}

// True during a refresh as well as a scan, and false without a state. The content types get it to
// tell a list still loading from one that is really empty.
bool OverviewCardsModel::loading() const {
    return state_ && (state_->isRefreshing() || state_->isScanning());
}

void OverviewCardsModel::update() {
    // Both legends are built once, at the first update, and shared by all models of this class.
    static const QVariantList apps = appLegend();
    static const QVariantList tiers = tierLegend();
    if (!state_) {
        // Without a state the same content types run on empty inputs with loading off, so the maps
        // keep their usual shape. incomplete_ is reset as well, or a flag from the former state
        // would stay up.
        distributionContent_ = DistributionContent::make({}, false);
        hero_ = heroMap(OverviewHeroContent::make({}));
        distribution_ = distributionMap(distributionContent_);
        topApps_ = cardMap(BarCardsContent::topApps({}, false), apps);
        devCaches_ = cardMap(BarCardsContent::devCaches({}, false), tiers);
        incomplete_ = false;
        Q_EMIT changed();
        return;
    }
    const VelmoraAppState& state = *state_;
    OverviewHeroContent::Inputs inputs;
    inputs.volume = state.shownVolume();
    inputs.volumeName = state.shownVolumeName();
    inputs.showsDrive = state.showsDrive();
    inputs.safeToReclaimBytes = state.safeToReclaimBytes();
    inputs.autoTierLocations = static_cast<std::int64_t>(state.autoTierCaches().size());
    inputs.unusedReclaimableBytes = state.unusedReclaimableBytes();
    // As the caches' bar card: no rows yet while the results load.
    inputs.readingCaches = loading() && state.devCaches().empty();
    hero_ = heroMap(OverviewHeroContent::make(inputs));
    // Kept as a member, not only as a map, because segmentWidths measures it later. It must be
    // replaced before changed goes out, so that widths asked for in answer to the signal belong to
    // the new segments.
    distributionContent_ = DistributionContent::make(state.categoryRollup(), loading());
    distribution_ = distributionMap(distributionContent_);
    topApps_ = cardMap(BarCardsContent::topApps(state.appRollups(), loading()), apps);
    devCaches_ = cardMap(BarCardsContent::devCaches(state.devCaches(), loading()), tiers);
    const auto& scans = state.scans();
    const auto current = state.currentScanId();
    const auto found = current
                           ? std::find_if(scans.begin(), scans.end(),
                                          [&](const ScanSummary& scan) { return scan.scanId == *current; })
                           : scans.end();
    // The test against end comes first because there may be nothing to read: no current scan, or a
    // current id not in the list. Both count as not incomplete.
    incomplete_ = found != scans.end() && !found->isComplete();
    Q_EMIT changed();
}

// Uses the content of the last update, so the widths match the segments QML holds. QML has to ask
// again when the bar's width or the distribution changes.
QVariantList OverviewCardsModel::segmentWidths(double barWidth) const {
    QVariantList widths;
    for (const double width : distributionContent_.segmentWidths(barWidth)) widths.push_back(width);
    return widths;
}

double OverviewCardsModel::rowBarWidth(double fraction, double trackWidth) const {
    return DistributionContent::barWidth(fraction, trackWidth);
}

void OverviewCardsModel::reviewAndReclaim() {
    // The plan is made from the state at the moment of the click, not from the figures the hero
    // card last showed.
    if (state_) PlanReviews::of(*state_).review(PlanReviews::autoTier(*state_));
}

void OverviewCardsModel::openUnused() {
    // Sets the tab only when it differs, as openApps and openDevCaches do, so a click for the tab
    // already shown leaves the state alone.
    if (state_ && state_->selectedTab() != AppTab::unused) state_->setSelectedTab(AppTab::unused);
}

void OverviewCardsModel::openCategory(const QString& category) {
    if (!state_) return;
    // A raw value that names no category opens nothing.
    if (const auto found = Categories::fromRaw(category.toStdString()))
        state_->setActiveSheet(ActiveSheet{ActiveSheet::CategorySheet{*found}});
}

void OverviewCardsModel::openApp(const QString& id) {
    if (!state_) return;
    bool ok = false;
    // The id is read as a decimal index into the state's app rollups. With three rollups, "2"
    // opens the last one, while "3" and "x" open nothing.
    const auto index = id.toULongLong(&ok);
    const auto& apps = state_->appRollups();
    // ok must be tested as well as the range: a failed conversion returns 0, which would otherwise
    // open the first app.
    if (ok && index < apps.size()) state_->setActiveSheet(ActiveSheet{ActiveSheet::App{apps[index]}});
}

void OverviewCardsModel::openApps() {
    if (state_ && state_->selectedTab() != AppTab::apps) state_->setSelectedTab(AppTab::apps);
}

void OverviewCardsModel::openDevCaches() {
    if (state_ && state_->selectedTab() != AppTab::devCaches) state_->setSelectedTab(AppTab::devCaches);
}

// Nothing is updated here: the cards follow the scan through the signals wired in connectSources.
void OverviewCardsModel::quickScan() {
    if (state_) state_->startScan(VelmoraAppState::quickScanRoots(), ScanRequest::automatic);
}

}  // namespace velmora
