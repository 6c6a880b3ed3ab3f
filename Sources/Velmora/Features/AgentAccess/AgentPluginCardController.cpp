/*
 * Keeps a list of plain row values in step with the plugin model and its AI client model, and
 * passes the card's actions on to the plugin model. Signals from either model lead to update(),
 * which rebuilds all rows and announces them only if they differ. The actions change no row here:
 * their effect comes back through the same signals.
 */
#include "Features/AgentAccess/AgentPluginCardController.hpp"

#include "Features/AgentAccess/AgentPluginCardContent.hpp"
#include "Features/AgentAccess/AgentPluginModel.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"

namespace velmora {

namespace {

// An id that names no tool gives nullopt, and the action that asked then does nothing.
std::optional<AgentPluginTool> toolOf(const QString& raw) {
    return AgentPluginTools::fromRawValue(raw.toStdString());
}

}  // namespace

AgentPluginCardController::AgentPluginCardController(QObject* parent) : QObject(parent) {
    follow();
}

AgentPluginModel* AgentPluginCardController::model() const {
    // An empty model_ stands for the shared model.
    return model_ ? model_.data() : &AgentPluginModel::shared();
}

QObject* AgentPluginCardController::modelObject() const {
    return model();
}

void AgentPluginCardController::setModel(QObject* model) {
    // The cast gives null for a null object or one of another type, which selects the shared model
    // again.
    auto* plugins = qobject_cast<AgentPluginModel*>(model);
    if (plugins == model_.data()) return;
    model_ = plugins;
    follow();
    Q_EMIT modelChanged();
}

void AgentPluginCardController::follow() {
    // Without dropping the old connections, a replaced model would go on triggering updates here.
    for (const auto& watch : watches_) disconnect(watch);
    watches_.clear();
    auto* plugins = model();
    auto* agents = &plugins->agents();
    watches_ << connect(plugins, &AgentPluginModel::statesChanged, this, &AgentPluginCardController::update);
    watches_ << connect(agents, &AgentsModel::statesChanged, this, &AgentPluginCardController::update);
    // Only changes count: the value at the first display does not.
    watches_ << connect(agents, &AgentsModel::hasLoadedChanged, this, [this] { model()->refresh(); });
    // Brings the rows in line with the new model before setModel() announces it.
    update();
}

void AgentPluginCardController::update() {
    const auto* plugins = model();
    QVariantList rows;
    for (const auto& row : AgentPluginCardContent::rows(*plugins, plugins->agents()))
        rows.append(AgentPluginCardContent::describe(row));
    // Both models may signal several times for one refresh; equal rows end here, so the view is
    // not rebuilt for nothing.
    if (rows == rows_) return;
    rows_ = std::move(rows);
    Q_EMIT rowsChanged();
}

void AgentPluginCardController::shown() {
    model()->refresh();
}

void AgentPluginCardController::install(const QString& tool) {
    if (const auto each = toolOf(tool)) model()->install(*each);
}

void AgentPluginCardController::remove(const QString& tool) {
    if (const auto each = toolOf(tool)) model()->remove(*each);
}

void AgentPluginCardController::dismiss(const QString& tool) {
    if (const auto each = toolOf(tool)) model()->dismissFailure(*each);
}

}  // namespace velmora
