// The disk watch card's adapter.
#include "Features/DiskWatch/DiskWatchCardModel.hpp"

#include <chrono>

#include "Features/DiskWatch/WatchThresholdDragMap.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Feeds the disk watch card in QML with one variant map and passes the card's actions on to the
// watch controller. Setting the application state rewires the connections; after that, signals
// from the controller, its notification poster and the state each lead to a rebuild. A rebuild
// makes the whole map anew and signals only when it differs from the last one. Separately,
// becoming visible asks for the notification permission again and then refreshes the watch,
// provided the card is still in that same visit.
double ms(Date date) {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

// A missing number becomes an invalid QVariant, which QML sees as undefined, so it cannot be
// confused with an id of 0.
QVariant orNull(const std::optional<std::int64_t>& value) {
    return value ? QVariant(static_cast<double>(*value)) : QVariant();
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

DiskWatchCardModel::DiskWatchCardModel(QObject* parent) : QObject(parent) {
    // Building once without a state gives QML a map with its keys and default values from the
    // start.
    rebuild();
}

QVariantMap DiskWatchCardModel::modelMap(const DiskWatchCard::Model& model) {
    QVariantList points;
    points.reserve(static_cast<qsizetype>(model.points.size()));
    for (const auto& point : model.points)
        points.append(QVariantMap{{QStringLiteral("dateMs"), ms(point.date)},
                                  {QStringLiteral("used"), static_cast<double>(point.used)}});
    // Stays invalid when there is no forecast, so QML can test the entry itself before reading its
    // fields.
    QVariant forecast;
    if (model.forecast) {
        const auto& f = *model.forecast;
        forecast =
            QVariantMap{{QStringLiteral("daysToFull"), f.daysToFull},
                        {QStringLiteral("bytesPerDay"), static_cast<double>(f.bytesPerDay)},
                        {QStringLiteral("usedBytes"), static_cast<double>(f.usedBytes)},
                        {QStringLiteral("capacityBytes"), static_cast<double>(f.capacityBytes)},
                        {QStringLiteral("confidence"), text(std::string(DiskForecast::word(f.confidence)))},
                        {QStringLiteral("fullDateMs"), ms(f.fullDate)},
                        {QStringLiteral("asOfMs"), ms(f.asOf)},
                        {QStringLiteral("basisDays"), f.basisDays}};
    }
    const auto& status = model.status;
    // The status's event id is passed on only while growing; for other kinds the entry is left
    // undefined. The same flag becomes growthAlert.
    const bool growing = status.kind == DiskWatchStatus::Kind::growing;
    // Measuring has no pill, so its text and help are left empty to match the empty pillKind.
    const bool measuring = status.kind == DiskWatchStatus::Kind::measuring;
    return {{QStringLiteral("subtitle"), text(model.subtitle)},
            {QStringLiteral("pillKind"), text(DiskWatchCard::pillKind(status))},
            {QStringLiteral("pillText"), measuring ? QString() : text(status.pillText())},
            {QStringLiteral("pillHelp"), measuring ? QString() : text(status.helpText())},
            {QStringLiteral("statusEventId"),
             growing ? QVariant(static_cast<double>(status.eventId)) : QVariant()},
            {QStringLiteral("lowFreeEventId"), orNull(model.lowFreeEventId)},
            {QStringLiteral("notificationsOn"), model.notificationsOn},
            {QStringLiteral("notificationsDenied"), model.notificationsDenied},
            {QStringLiteral("points"), points},
            {QStringLiteral("capacity"), static_cast<double>(model.capacity)},
            {QStringLiteral("reservedBytes"), static_cast<double>(model.reservedBytes)},
            {QStringLiteral("floorBytes"), static_cast<double>(model.floorBytes)},
            {QStringLiteral("growthBytes"), static_cast<double>(model.growthBytes)},
            {QStringLiteral("forecast"), forecast},
            {QStringLiteral("growthAlert"), growing},
            {QStringLiteral("showsChart"), DiskWatchCard::showsChart(model)}};
}

VelmoraAppState* DiskWatchCardModel::appState() const {
    return appState_.data();
}

void DiskWatchCardModel::setAppState(VelmoraAppState* state) {
    if (appState_ == state) return;
    appState_ = state;
    // Runs before the signal, so a handler of appStateChanged already reads the new state's model.
    follow();
    Q_EMIT appStateChanged();
}

DiskWatchController* DiskWatchCardModel::watch() const {
    auto* state = appState_.data();
    return state ? DiskWatchController::of(*state) : nullptr;
}

int DiskWatchCardModel::editRequest() const {
    const auto* controller = watch();
    return controller ? controller->thresholdEditRequest() : 0;
}

void DiskWatchCardModel::follow() {
    // The connections have three different senders, so each handle is kept and cut one by one. Any
    // left over would go on rebuilding the card for a state it no longer shows.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    auto* controller = watch();
    if (controller) {
        const auto later = [this] { rebuild(); };
        // The braced list compiles only while these signals share one signature; a signal with
        // other parameters needs its own connect, as the ones below have.
        for (const auto signal :
             {&DiskWatchController::settingsChanged, &DiskWatchController::latestSampleChanged,
              &DiskWatchController::usedSeriesChanged, &DiskWatchController::daySeriesChanged,
              &DiskWatchController::dayDeltaChanged, &DiskWatchController::forecastChanged,
              &DiskWatchController::openEventsChanged})
            connections_.push_back(connect(controller, signal, this, later));
        connections_.push_back(connect(controller, &DiskWatchController::thresholdEditRequestChanged, this,
                                       &DiskWatchCardModel::editRequestChanged));
        connections_.push_back(
            connect(&controller->poster(), &NotificationPoster::authorizationChanged, this, later));
        // The volume is read from the state and not from the controller, so its changes need a
        // connection of their own.
        connections_.push_back(connect(appState_.data(),
                                       &VelmoraAppState::volumeChanged, this, later));
    }
    // Also runs without a controller, so the figures of a previous state do not linger.
    rebuild();
    Q_EMIT editRequestChanged();
    // If the card was shown before its state arrived, the earlier call found no controller and did
    // nothing; this makes up for it.
    if (visibleOnScreen_) appeared();
}

void DiskWatchCardModel::rebuild() {
    auto* controller = watch();
    DiskWatchCard::Model model;
    if (controller) {
        auto* state = appState_.data();
        // The state cannot be null here, since watch returns a controller only when there is one.
        model = DiskWatchCard::model(*controller, state->volume());
    }
    // A state without the watch service measures nothing: no "Measuring…",
    // and no notifications to turn on.
    auto map = modelMap(model);
    // Added before the comparison, so gaining or losing the controller counts as a change even
    // when the other values are equal.
    map[QStringLiteral("watching")] = controller != nullptr;
    // Several signals may arrive for one update; those that leave the map the same do not make QML
    // evaluate its bindings again.
    if (map == model_) return;
    model_ = std::move(map);
    Q_EMIT modelChanged();
}

void DiskWatchCardModel::setVisibleOnScreen(bool on) {
    if (on == visibleOnScreen_) return;
    visibleOnScreen_ = on;
    // Counts showing and hiding alike, and must step before appeared captures it. Shown is visit
    // 1, hidden 2, shown again 3: a late answer for visit 1 finds the card visible, but 1 is not
    // 3, so it does not refresh.
    ++visit_;
    if (on) appeared();
    Q_EMIT visibleOnScreenChanged();
}

void DiskWatchCardModel::appeared() {
    auto* controller = watch();
    if (controller == nullptr) return;
    // The answer may come after the card or the controller is gone, so the callback holds guarded
    // pointers and checks both before use.
    QPointer<DiskWatchCardModel> self(this);
    QPointer<DiskWatchController> target(controller);
    controller->poster().refreshAuthorization([self, target, visit = visit_] {
        if (self && target && self->visibleOnScreen_ && self->visit_ == visit) target->refresh();
    });
}

void DiskWatchCardModel::openEvent(const QVariant& eventId) {
    auto* controller = watch();
    if (controller == nullptr) return;
    std::optional<std::int64_t> id;
    // Undefined and null both leave the id empty, and the controller is still called, so a click
    // without an event has an effect of its own. Ids come back as double because they were sent
    // out that way.
    if (eventId.isValid() && !eventId.isNull()) id = static_cast<std::int64_t>(eventId.toDouble());
    controller->openEvent(id);
}

void DiskWatchCardModel::turnOn() {
    if (auto* controller = watch()) controller->setNotifications(true);
}

void DiskWatchCardModel::commit(const QVariantMap& drag) {
    auto* controller = watch();
    const auto value = WatchThresholdDragMap::drag(drag);
    // A map that yields no drag value is ignored. The result is not needed here: the card is
    // rebuilt when the controller signals settingsChanged.
    if (controller && value) DiskWatchCard::commit(*controller, *value);
}

}  // namespace velmora
