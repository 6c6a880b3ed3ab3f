/*
 * Classifies one stored path as a file, a Docker location or nothing, and works out the label and
 * the clean command again on each read. The setters therefore only store their input and emit the
 * one common change signal. The command also depends on the developer-cache rows of the
 * application state, so that state's change signal is passed on as this object's own.
 */
#include "Features/Explain/ExplainTarget.hpp"

#include <exception>

#include "Docker/DockerPruneKind.hpp"
#include "Explain/ReclaimActionExplainer.hpp"
#include "Platform/QtPath.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

ExplainTarget::ExplainTarget(QObject* parent) : QObject(parent) {}

void ExplainTarget::setPath(const QString& path) {
    if (path == path_) return;
    path_ = path;
    Q_EMIT changed();
}

VelmoraAppState* ExplainTarget::appState() const {
    return state_.data();
}

void ExplainTarget::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    // The link to the previous state goes first; otherwise its row changes would keep signalling
    // here, even after the state was set to null.
    QObject::disconnect(devCachesConnection_);
    state_ = state;
    if (state)
        devCachesConnection_ =
            connect(state, &VelmoraAppState::devCachesChanged, this, &ExplainTarget::changed);
    Q_EMIT changed();
}

QString ExplainTarget::variant() const {
    // A path carried as its file URL (a name that is not UTF-8) is a file too.
    if (QtPath::bytes(path_).starts_with('/')) return QStringLiteral("file");
    if (DockerPruneKind::fromStoredPath(path_.toStdString())) return QStringLiteral("docker");
    return {};
}

QString ExplainTarget::dockerLabel() const {
    const auto kind = DockerPruneKind::fromStoredPath(path_.toStdString());
    return kind ? QString::fromStdString(kind->label()) : QString();
}

QVariantMap ExplainTarget::dockerCommand() const {
    // A QPointer reads as null once its object is destroyed, so a late read gives an empty map.
    if (!state_ || variant() != QStringLiteral("docker")) return {};
    const auto described = dockerCommandFor(path_.toStdString(), state_->devCaches());
    if (!described) return {};
    return {
        {QStringLiteral("does"), QString::fromStdString(described->does)},
        {QStringLiteral("afterwards"), QString::fromStdString(described->afterwards.value_or(std::string()))},
        {QStringLiteral("command"), QString::fromStdString(described->command.value_or(std::string()))}};
}

std::optional<ReclaimActionText> ExplainTarget::dockerCommandFor(
    const std::string& path, const std::vector<DevCacheRecord>& devCaches) {
    for (const auto& row : devCaches) {
        if (row.path != path) continue;
        try {
            return ReclaimActionExplainer::describe(CleanCommand::fromJSONText(row.cleanCommandJSON));
        } catch (const std::exception&) {
            // The first row with the path decides: if its command does not decode, later rows with
            // the same path are not tried.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace velmora
