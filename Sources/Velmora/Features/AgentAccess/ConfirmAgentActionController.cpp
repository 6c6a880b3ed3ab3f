/*
 * Keeps a drawable copy of the model's pending request and passes the user's answer back. follow()
 * connects to a model, whose pending signal leads to pendingChanged(); that builds the content,
 * flattens it with describe() and notifies the view. The content is cached by request id, whereas
 * client and appURL are read from the model at each call. The answers go to the model and leave
 * the cache alone, which is updated when the pending signal arrives.
 */
#include "Features/AgentAccess/ConfirmAgentActionController.hpp"

#include <algorithm>

#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/DesktopEntryLauncher.hpp"
#include "Platform/HomeFolder.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

const char* kindName(ConfirmAgentActionContent::Kind kind) {
    switch (kind) {
        case ConfirmAgentActionContent::Kind::edit:
            return "edit";
        case ConfirmAgentActionContent::Kind::command:
            return "command";
        case ConfirmAgentActionContent::Kind::inClient:
            return "inClient";
        case ConfirmAgentActionContent::Kind::none:
            break;
    }
    // Also reached by a value outside the enum, so the result is never null.
    return "none";
}

// The diff's rows as the view draws them: a line's kind, marker and text
// (a single space for an empty line, so the row keeps its height), or a fold.
QVariantList diffRows(const ConfirmAgentActionContent& content, int& longest) {
    QVariantList rows;
    longest = 0;
    for (const auto& row : content.rows.rows) {
        // A fold's value is a number of lines, not an index, so folds must be handled before the
        // lookup below.
        if (row.kind == DiffRow::Kind::fold) {
            rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("fold")},
                                    {QStringLiteral("marker"), QString()},
                                    {QStringLiteral("text"), qtText(DiffRows::foldText(row.value))}});
            continue;
        }
        // at() throws if the rows were made from a different, longer diff.
        const DiffLine& line = content.lines.at(row.value);
        QString text = qtText(line.text);
        if (text.isEmpty()) text = QStringLiteral(" ");
        // Measured in UTF-16 units after the padding, so an empty line counts as 1. Fold rows are
        // left out, and a diff without line rows gives 0.
        longest = std::max(longest, static_cast<int>(text.size()));
        const char* kind = line.kind == DiffLine::Kind::added     ? "added"
                           : line.kind == DiffLine::Kind::removed ? "removed"
                                                                  : "same";
        const QString marker = line.kind == DiffLine::Kind::added     ? QStringLiteral("+")
                               : line.kind == DiffLine::Kind::removed ? QStringLiteral("\u2212")
                                                                      : QStringLiteral(" ");
        rows.append(QVariantMap{{QStringLiteral("kind"), QString::fromUtf8(kind)},
                                {QStringLiteral("marker"), marker},
                                {QStringLiteral("text"), text}});
    }
    return rows;
}

}  // namespace

ConfirmAgentActionController::ConfirmAgentActionController(QObject* parent)
    : QObject(parent), launcher_(DesktopEntryLauncher::system(HomeFolder::path())) {
    follow();
}

ConfirmAgentActionController::ConfirmAgentActionController(
    AgentsModel& agents, std::shared_ptr<const DesktopEntryLauncher> launcher, QObject* parent)
    : QObject(parent), agents_(&agents), launcher_(std::move(launcher)) {
    // The model is not owned, only watched through a QPointer, and the launcher may be null, which
    // confirm() checks.
    follow();
}

AgentsModel* ConfirmAgentActionController::agents() const {
    // With no model set, or after the set one was destroyed, the shared model answers, so callers
    // need no null check.
    return agents_ ? agents_.data() : &AgentsModel::shared();
}

QObject* ConfirmAgentActionController::agentsObject() const {
    return agents();
}

void ConfirmAgentActionController::setAgents(QObject* object) {
    // Null or an object of another type casts to null, which selects the shared model again.
    auto* typed = qobject_cast<AgentsModel*>(object);
    if (typed == agents_.data()) return;
    agents_ = typed;
    follow();
    Q_EMIT agentsChanged();
}

void ConfirmAgentActionController::follow() {
    // The old connections go first, or a replaced model would keep updating this sheet. On the
    // first call the handles are empty and disconnecting them does nothing.
    disconnect(pendingWatch_);
    disconnect(statesWatch_);
    AgentsModel* model = agents();
    pendingWatch_ =
        connect(model, &AgentsModel::pendingChanged, this, &ConfirmAgentActionController::pendingChanged);
    statesWatch_ =
        connect(model, &AgentsModel::statesChanged, this, &ConfirmAgentActionController::appURLChanged);
    // Forgetting the id makes pendingChanged() rebuild even if the new model's request happens to
    // carry the same id as the old one's.
    requestId_.reset();
    pendingChanged();
    // pendingChanged() returns early when there is neither a request nor old content, so the
    // icon's change is announced here as well.
    Q_EMIT appURLChanged();
}

void ConfirmAgentActionController::pendingChanged() {
    const auto& pending = agents()->pending();
    const std::optional<std::string> id = pending ? std::optional(pending->id) : std::nullopt;
    // Repeated signals for the same request stop here, which saves the diff. The second test
    // matters after follow() has reset the id: with no new request both ids are empty, yet old
    // content must still be cleared.
    if (id == requestId_ && (content_.has_value() == id.has_value())) return;
    requestId_ = id;
    // Made once per request: the diff is computed here only.
    if (pending) {
        content_ = ConfirmAgentActionContent::make(pending->client, pending->connecting, pending->action,
                                                   agents()->environment());
        // Flattened once, so that reading the `content` property does not convert every row again.
        described_ = describe(*content_);
    } else {
        content_.reset();
        described_.clear();
    }
    Q_EMIT changed();
    // appURL depends on the pending client as well as on the detected states, so a new request
    // changes it too.
    Q_EMIT appURLChanged();
}

QString ConfirmAgentActionController::requestId() const {
    return requestId_ ? qtText(*requestId_) : QString();
}

QVariantMap ConfirmAgentActionController::content() const {
    return described_;
}

QString ConfirmAgentActionController::client() const {
    const auto& pending = agents()->pending();
    return pending ? qtText(AgentClients::rawValue(pending->client)) : QString();
}

QString ConfirmAgentActionController::appURL() const {
    const auto& pending = agents()->pending();
    if (!pending) return {};
    const auto found = agents()->states().find(pending->client);
    // Empty both when the client has no state entry and when its detection found no application.
    if (found == agents()->states().end() || !found->second.detection.appURL) return {};
    return QString::fromStdString(found->second.detection.appURL->string());
}

QVariantMap ConfirmAgentActionController::describe(const ConfirmAgentActionContent& content) {
    QVariantList pills;
    for (const auto& pill : content.pills) {
        pills.append(QVariantMap{{QStringLiteral("text"), qtText(pill.text)},
                                 {QStringLiteral("tone"), qtText(pill.tone)},
                                 {QStringLiteral("symbol"), qtText(pill.symbol)},
                                 {QStringLiteral("help"), qtText(pill.help)}});
    }
    int longest = 0;
    // Must run before the map is built, since it fills `longest` through the reference.
    QVariantList rows = diffRows(content, longest);
    // Every key is present for every kind, with empty values where a kind has no use for it, so
    // the view can read them unconditionally.
    return {{QStringLiteral("title"), qtText(content.title)},
            {QStringLiteral("kind"), QString::fromUtf8(kindName(content.kind))},
            {QStringLiteral("fileText"), qtText(content.fileText)},
            {QStringLiteral("filePath"), qtText(content.filePath)},
            {QStringLiteral("pills"), pills},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("longestLine"), longest},
            {QStringLiteral("summary"), qtText(content.summary)},
            {QStringLiteral("commandLine"), qtText(content.commandLine)},
            {QStringLiteral("instruction"), qtText(content.instruction)},
            {QStringLiteral("confirmLabel"), qtText(content.confirmLabel)},
            {QStringLiteral("confirmTone"), qtText(content.confirmTone)}};
}

void ConfirmAgentActionController::confirm() {
    AgentsModel* model = agents();
    const auto& pending = model->pending();
    // The request may have been cleared since the sheet was drawn.
    if (!pending) return;
    if (pending->action.as<AgentConnectAction::RemoveInClient>()) {
        // Nothing is performed: the client opens, when it is installed, and the request goes.
        const auto app = model->environment().appURL(pending->client, ConfigFileSystem::system());
        if (app && launcher_) launcher_->launch(*app);
        model->cancelPending();
        return;
    }
    model->confirmPending();
}

void ConfirmAgentActionController::cancel() {
    agents()->cancelPending();
}

}  // namespace velmora
