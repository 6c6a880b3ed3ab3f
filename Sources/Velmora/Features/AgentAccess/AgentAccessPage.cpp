/*
 * Builds the page's values afresh at each read from the client model, the key settings, the file
 * system and the replaceable services, and sends presses back to that model. Data comes in through
 * agents() and keySettings(), which fall back to the shared objects; follow() subscribes to
 * whichever are current and folds their signals into one changed, on which QML reads everything
 * but the tool table again. The page's own state is small: the manual client and two "copied"
 * flags. Whatever replaces a source must call follow() afterwards, or the page would keep
 * listening to the old one.
 */
#include "Features/AgentAccess/AgentAccessPage.hpp"

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>

#include <fmt/format.h>

#include "Agents/AgentEnvironment.hpp"
#include "Agents/AgentSnippets.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/AnswerLadderProvider.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Features/AgentAccess/MCPInstallLocation.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/L10n.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

namespace fs = std::filesystem;
using Status = AgentClientStatus;

namespace {

// The English text is the lookup key. Texts with a {} placeholder call L10n::tr directly, since
// this helper passes no arguments.
QString ltr(std::string_view text) {
    return qtText(L10n::tr(text));
}

QVariantMap pill(const QString& text, const char* tone, const char* symbol = "", const QString& help = {}) {
    return {{QStringLiteral("text"), text},
            {QStringLiteral("tone"), QString::fromUtf8(tone)},
            {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
            {QStringLiteral("help"), help}};
}

QVariantMap detailRow(const QString& label, const QString& value, bool mono, const char* tone) {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("mono"), mono},
            {QStringLiteral("tone"), QString::fromUtf8(tone)}};
}

QVariantMap menuItem(const char* id, const QString& title, bool destructive = false) {
    return {{QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("title"), title},
            {QStringLiteral("destructive"), destructive}};
}

// Gates the Test and Disconnect menu items. A client in the testing state is not counted, so both
// items are absent from its menu while a test runs.
bool isLinked(Status status) {
    return status == Status::connected || status == Status::needsRestart || status == Status::checkInClient;
}

// An unknown raw value gives no client, and the callers then return without doing anything, so a
// stray string from QML has no effect.
std::optional<AgentClientID> clientOf(const QString& raw) {
    return AgentClients::fromRawValue(raw.toStdString());
}

}  // namespace

// Built once, at the first call. QML reads the list through a CONSTANT property and is never told
// of a change, so the table has to stay fixed while the program runs. Its order is the order
// shown.
const std::vector<AgentAccessPage::Tool>& AgentAccessPage::toolTable() {
    static const std::vector<Tool> table = {
        {"get_storage_overview", "read"}, {"list_scans", "read"},          {"get_category_details", "read"},
        {"investigate_folder", "read"},   {"growth_timeline", "read"},     {"explain_growth", "read"},
        {"disk_watch_status", "read"},    {"get_date_range_breakdown", "read"}, {"list_apps", "read"},
        {"get_app_details", "read"},      {"list_dev_caches", "read"},     {"list_unused", "read"},
        {"get_reclaim_history", "read"},  {"get_scan_status", "read"},     {"preview_reclaim", "preview"},
        {"open_reclaim_in_app", "preview"}, {"start_scan", "scan"},
    };
    return table;
}

// Passing empty services fills in every default and subscribes to the shared objects, so the other
// methods can call the services without checking them.
AgentAccessPage::AgentAccessPage(QObject* parent) : QObject(parent) {
    setServices({});
}

AgentAccessPage::~AgentAccessPage() = default;

// Only the members left empty get a default, so a caller may replace one service and keep the
// system's for the rest.
void AgentAccessPage::setServices(Services services) {
    services_ = std::move(services);
    if (!services_.command) services_.command = [] { return MCPInstallLocation::commandURL(); };
    if (!services_.copyText)
        services_.copyText = [](const std::string& text) {
            if (auto* clipboard = QGuiApplication::clipboard()) {
                clipboard->clear(QClipboard::Clipboard);
                clipboard->setText(QString::fromStdString(text), QClipboard::Clipboard);
            }
        };
    if (!services_.schedule)
        services_.schedule = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::timer(this, delay, std::move(call));
        };
    if (!services_.onDevice) services_.onDevice = OnDeviceLanguageModel::system();
    follow();
}

// Only the address is kept, so the table must outlive the page or the next call to setWords.
void AgentAccessPage::setWords(const PlatformWords& words) {
    words_ = &words;
    Q_EMIT changed();
}

// The QPointer turns null when the given model is destroyed, so a later read gets the shared model
// and not a dangling pointer.
AgentsModel& AgentAccessPage::agents() const {
    return agents_ ? *agents_ : AgentsModel::shared();
}

const APIKeySettings& AgentAccessPage::keySettings() const {
    return keySettings_ ? *keySettings_ : APIKeySettings::shared();
}

QObject* AgentAccessPage::agentsObject() const {
    return &agents();
}

void AgentAccessPage::setAgents(QObject* agents) {
    // Null or an object of another type becomes null here, which means going back to the shared
    // model.
    auto* model = qobject_cast<AgentsModel*>(agents);
    if (model == agents_.data()) return;
    agents_ = model;
    // Subscribes before agentsChanged goes out, so a handler of that signal finds the page already
    // listening to the new model. follow() emits changed but not agentsChanged, hence the separate
    // signal.
    follow();
    Q_EMIT agentsChanged();
}

// The property type needs a non-const QObject pointer, while the page itself only reads the
// settings; the cast is kept to this getter and follow().
QObject* AgentAccessPage::keySettingsObject() const {
    return const_cast<APIKeySettings*>(&keySettings());
}

void AgentAccessPage::setKeySettings(QObject* settings) {
    auto* key = qobject_cast<APIKeySettings*>(settings);
    if (key == keySettings_.data()) return;
    keySettings_ = key;
    follow();
    Q_EMIT agentsChanged();
}

void AgentAccessPage::follow() {
    // Dropping the old connections first keeps one signal from causing several changed emissions
    // after repeated calls, and silences a model that has been replaced.
    for (const auto& watch : watches_) disconnect(watch);
    watches_.clear();
    auto* model = &agents();
    const auto notify = [this] { Q_EMIT changed(); };
    // The braced list needs all its signals to have the same member pointer type; one with other
    // parameters would not compile here and needs its own connect. A model signal that the page's
    // values depend on must be listed, or QML would go on showing the old value.
    for (const auto signal : {&AgentsModel::statesChanged, &AgentsModel::hasLoadedChanged,
                              &AgentsModel::errorTextChanged, &AgentsModel::restartNeededChanged,
                              &AgentsModel::linkOpenedChanged, &AgentsModel::handoffClientsChanged})
        watches_ << connect(model, signal, this, notify);
    watches_ << connect(&const_cast<APIKeySettings&>(keySettings()), &APIKeySettings::changed, this, notify);
    // The new sources may already differ from the old ones, so QML has to read again without
    // waiting for their next signal.
    Q_EMIT changed();
}

fs::path AgentAccessPage::command() const {
    return services_.command();
}

bool AgentAccessPage::isExecutable(const fs::path& file) {
    std::error_code error;
    // The regular file test comes first because directories usually carry the execute bit too and
    // would pass access. Passing an error_code makes a missing or unreadable path give false where
    // the other overload would throw. Symbolic links are followed.
    return !file.empty() && fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

bool AgentAccessPage::hasLoaded() const {
    return agents().hasLoaded();
}

QString AgentAccessPage::errorText() const {
    const auto& text = agents().errorText();
    return text ? qtText(*text) : QString();
}

// Reads the file system at each call. A server built while the page is open therefore shows up at
// the next changed signal, not at once.
bool AgentAccessPage::serverReady() const {
    return isExecutable(command());
}

QVariantMap AgentAccessPage::serverPill() const {
    if (serverReady()) return pill(ltr("server ready"), "ok", "circle.fill");
    return pill(ltr("server not built"), "warn", "circle.fill",
                ltr("Build it with: cmake --build build --target velmora-mcp (a Release build)"));
}

QString AgentAccessPage::commandPath() const {
    return QString::fromStdString(command().string());
}

// For showing only: copyPath and the snippets use the full path. The home folder comes from the
// client environment, so a test's environment shortens by its own home.
QString AgentAccessPage::commandDisplay() const {
    return QString::fromStdString(abbreviateHome(command().string(), agents().environment().home.string()));
}

QVariantMap AgentAccessPage::statusPill(Status status, AgentClientID client) {
    const std::string name(AgentClients::displayName(client));
    switch (status) {
        case Status::notInstalled:
            return pill(ltr("Not installed"), "grey");
        case Status::notConnected:
            return pill(ltr("Not connected"), "grey");
        case Status::connected:
            return pill(ltr("Connected"), "ok", "checkmark");
        case Status::needsRestart:
            return pill(qtText(L10n::tr("Restart {}", name)), "warn", "arrow.clockwise");
        case Status::testing:
            return pill(ltr("Testing"), "blue");
        case Status::checkInClient:
            return pill(qtText(L10n::tr("Check in {}", name)), "blue");
        // Leaves the switch to share the last return, which also answers for a value outside the
        // enum.
        case Status::manual:
            break;
    }
    return pill(ltr("Manual"), "grey");
}

// Must agree with pressMain, which picks the action from the same status and readiness. For
// example, needsRestart without a server gives a disabled Test button, and pressMain ignores a
// press in that state too. Copy is enabled without a server, as a snippet can be made before the
// build.
QVariantMap AgentAccessPage::mainButton(Status status, bool serverReady) {
    const auto button = [](const char* kind, const QString& text, bool primary, bool enabled,
                           const char* symbol = "") {
        return QVariantMap{{QStringLiteral("kind"), QString::fromUtf8(kind)},
                           {QStringLiteral("text"), text},
                           {QStringLiteral("primary"), primary},
                           {QStringLiteral("enabled"), enabled},
                           {QStringLiteral("symbol"), QString::fromUtf8(symbol)}};
    };
    switch (status) {
        case Status::notInstalled:
            return button("connect", ltr("Connect"), false, false);
        case Status::notConnected:
        case Status::checkInClient:
            return button("connect", ltr("Connect"), true, serverReady);
        case Status::connected:
        case Status::needsRestart:
            return button("test", ltr("Test"), false, serverReady);
        case Status::testing:
            return button("testing", ltr("Testing"), false, false);
        case Status::manual:
            break;
    }
    return button("copy", ltr("Copy"), false, true, "doc.on.doc");
}

std::string AgentAccessPage::testResultText(const MCPProbeResult& result) {
    // The count is passed twice: first to choose the singular or plural form, then to fill the
    // first placeholder. One tool gives "1 tool", 17 give "17 tools". The two escapes are the
    // UTF-8 bytes of the middle dot, and the space after them ends the hex escape.
    return L10n::plural(result.toolCount, "{} tool \xC2\xB7 {}", "{} tools \xC2\xB7 {}", result.toolCount,
                        MCPProbeResult::formatSeconds(result.overviewSeconds));
}

std::string AgentAccessPage::testResultHelp(const MCPProbeResult& result) {
    return L10n::tr("Test passed: ") + result.summary();
}

// Clients without a way of their own end at the config file sentence, as Claude Desktop does when
// there is no bundle. The command for Claude Code is not translated, because it is typed as it
// stands.
std::string AgentAccessPage::method(AgentClientID client, bool hasMCPBundle) {
    switch (client) {
        case AgentClientID::claudeCode:
            return "claude mcp add";
        case AgentClientID::cursor:
        case AgentClientID::vscode:
        case AgentClientID::raycast:
            return L10n::tr("{} install link", AgentClients::displayName(client));
        case AgentClientID::zed:
            return L10n::tr("Copy snippet");
        case AgentClientID::claudeDesktop:
            if (hasMCPBundle) return L10n::tr("Claude extension (.mcpb)");
            break;
        case AgentClientID::codex:
        case AgentClientID::windsurf:
            break;
    }
    return L10n::tr("Config file, backed up first");
}

QVariantMap AgentAccessPage::card(AgentClientID client) const {
    const auto& model = agents();
    const auto& environment = model.environment();
    const Status status = model.status(client);
    const bool ready = serverReady();
    // A client may have no entry yet; state is then null, and the card goes without a test result
    // and an app path.
    const auto entry = model.states().find(client);
    const AgentsModel::ClientState* state = entry == model.states().end() ? nullptr : &entry->second;

    // Stays empty when no test has been run, and that emptiness is what later leaves out the "Last
    // test" row.
    QVariantMap result;
    if (state && state->lastTest) {
        // The stored value is either a probe result, for a pass, or a string with the failure's
        // text, which becomes the help.
        if (const auto* passed = std::get_if<MCPProbeResult>(&state->lastTest->value)) {
            result = {{QStringLiteral("passed"), true},
                      {QStringLiteral("text"), qtText(testResultText(*passed))},
                      {QStringLiteral("help"), qtText(testResultHelp(*passed))}};
        } else {
            result = {{QStringLiteral("passed"), false},
                      {QStringLiteral("text"), ltr("Failed")},
                      {QStringLiteral("help"), qtText(std::get<std::string>(state->lastTest->value))}};
        }
    }

    const auto config = environment.configFile(client);
    QVariantList menu;
    if (isLinked(status)) menu.append(menuItem("test", ltr("Test")));
    // The platform's words go in before translation, so the adapted English sentence is the key
    // that translations must contain. The item appears only for clients with a config file.
    if (config) menu.append(menuItem("reveal", qtText(L10n::tr(words_->adapt("Show config in Finder")))));
    menu.append(menuItem("snippet", ltr("Copy setup snippet")));
    if (isLinked(status)) menu.append(menuItem("disconnect", ltr("Disconnect"), true));

    QVariantList rows;
    rows.append(detailRow(ltr("Connects by"), qtText(method(client, MCPInstallLocation::mcpbURL().has_value())), false,
                          "fg2"));
    if (config) rows.append(detailRow(ltr("Config"), qtText(environment.display(*config)), true, "fg2"));
    rows.append(detailRow(ltr("Launches"), commandDisplay(), true, "fg2"));
    if (AgentClients::readsConfigAtLaunch(client)) rows.append(detailRow(ltr("Reads config"), ltr("at launch"), false, "fg2"));
    if (!result.isEmpty()) {
        const bool passed = result.value(QStringLiteral("passed")).toBool();
        rows.append(detailRow(ltr("Last test"), result.value(QStringLiteral("help")).toString(), false,
                              passed ? "okText" : "dangerText"));
    }

    // The conditional applies to the whole && expression, so state is checked for null before its
    // detection is read.
    const auto appURL = state && state->detection.appURL ? QString::fromStdString(state->detection.appURL->string())
                                                         : QString();
    // The keys are the contract with QML, which looks them up by name: renaming one here gives
    // undefined there and no compile error. The border marks connected alone, so a client waiting
    // for a restart goes without it.
    return {{QStringLiteral("client"), qtText(AgentClients::rawValue(client))},
            {QStringLiteral("name"), qtText(AgentClients::displayName(client))},
            {QStringLiteral("appURL"), appURL},
            {QStringLiteral("status"), static_cast<int>(status)},
            {QStringLiteral("pill"), statusPill(status, client)},
            {QStringLiteral("button"), mainButton(status, ready)},
            {QStringLiteral("result"), result},
            {QStringLiteral("menu"), menu},
            {QStringLiteral("details"), rows},
            {QStringLiteral("connectedBorder"), status == Status::connected},
            {QStringLiteral("opacity"), status == Status::notInstalled ? 0.6 : 1.0}};
}

QVariantList AgentAccessPage::cards() const {
    QVariantList cards;
    for (const auto client : agents().environment().clients()) cards.append(card(client));
    return cards;
}

QString AgentAccessPage::manualClient() const {
    return qtText(AgentClients::rawValue(manualClient_));
}

void AgentAccessPage::setManualClient(const QString& client) {
    const auto chosen = clientOf(client);
    // Choosing the same client again changes nothing and leaves a running "Copied" in place.
    if (!chosen || *chosen == manualClient_) return;
    manualClient_ = *chosen;
    // The label spoke of the previous client's snippet. The delayed call still pending finds the
    // flag already false and does nothing, unless a new copy has set it by then.
    copiedSnippet_ = false;
    Q_EMIT changed();
}

QVariantList AgentAccessPage::manualOptions() const {
    QVariantList options;
    for (const auto client : agents().environment().clients())
        options.append(QVariantMap{{QStringLiteral("value"), qtText(AgentClients::rawValue(client))},
                                   {QStringLiteral("label"), qtText(AgentClients::displayName(client))}});
    return options;
}

QString AgentAccessPage::manualCaption() const {
    // Claude Code is set up by a command, as method() says, so no config path is named. Clients
    // without a known config file get an empty caption as well.
    if (manualClient_ == AgentClientID::claudeCode) return {};
    const auto& environment = agents().environment();
    const auto config = environment.configFile(manualClient_);
    return config ? qtText(environment.display(*config)) : QString();
}

// Made from the same client and command as in copySnippet, so the text shown is the text copied.
QString AgentAccessPage::manualSnippet() const {
    return qtText(AgentSnippets::snippet(manualClient_, command().string()));
}

QVariantList AgentAccessPage::tools() const {
    QVariantList tools;
    for (const auto& tool : toolTable())
        tools.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(tool.name)},
                                 {QStringLiteral("kind"), QString::fromUtf8(tool.kind)}});
    return tools;
}

QVariantMap AgentAccessPage::answersPill() const {
    // Uses the banner's own condition, so the pill and the banner cannot contradict each other. A
    // key that is stored but switched off counts as staying on the computer.
    if (showsBanner())
        return pill(qtText(L10n::tr(words_->adapt("Leaves your Mac"))), "warn", "icloud.and.arrow.up");
    return pill(qtText(L10n::tr(words_->adapt("Stays on this Mac"))), "ok", "lock.fill");
}

bool AgentAccessPage::showsBanner() const {
    return keySettings().enabled() && keySettings().hasKey();
}

QString AgentAccessPage::bannerText() const {
    return qtText(AnthropicAsk::banner(*words_));
}

QVariantList AgentAccessPage::ladderSteps() const {
    return LadderStepRules::steps(AnswerLadderProvider::current(*services_.onDevice, agents(), keySettings()),
                                  *words_);
}

void AgentAccessPage::refresh() {
    agents().refresh();
}

void AgentAccessPage::pressMain(const QString& raw) {
    const auto client = clientOf(raw);
    if (!client) return;
    // Status and readiness are read again at the press, since either may have changed after the
    // button was drawn.
    const Status status = agents().status(*client);
    const bool ready = serverReady();
    switch (status) {
        case Status::notConnected:
        case Status::checkInClient:
            if (ready) agents().requestConnect(*client);
            break;
        case Status::connected:
        case Status::needsRestart:
            if (ready) agents().test(*client);
            break;
        case Status::manual:
            // Not held back by readiness, in line with the Copy button, which mainButton leaves
            // enabled without a server.
            agents().requestConnect(*client);
            break;
        // The button is disabled in these two states; a press that still arrives is dropped.
        case Status::notInstalled:
        case Status::testing:
            break;
    }
}

// The ids are those card() puts into the menu, and a new item needs a branch here too. An unknown
// id falls through without effect.
void AgentAccessPage::runMenuItem(const QString& raw, const QString& item) {
    const auto client = clientOf(raw);
    if (!client) return;
    if (item == QLatin1String("test")) {
        agents().test(*client);
    } else if (item == QLatin1String("reveal")) {
        agents().revealConfig(*client);
    } else if (item == QLatin1String("snippet")) {
        services_.copyText(AgentSnippets::snippet(*client, command().string()));
    } else if (item == QLatin1String("disconnect")) {
        agents().requestDisconnect(*client);
    }
}

// Takes a pointer to the member so that both copy buttons share one routine. With presses at 0 and
// 1.5 seconds, the first call clears the flag at 2 seconds; the second, at 3.5, finds it false and
// emits nothing.
void AgentAccessPage::flash(bool AgentAccessPage::*flag) {
    this->*flag = true;
    Q_EMIT changed();
    // Each press clears the flag 2 seconds after itself; presses are not merged.
    flashes_.push_back(services_.schedule(std::chrono::seconds(2), [this, flag] {
        if (!(this->*flag)) return;
        this->*flag = false;
        Q_EMIT changed();
    }));
}

// Copies the full path, not the shortened one on display, because a client's config or a program
// launch does not expand a tilde by itself.
void AgentAccessPage::copyPath() {
    services_.copyText(command().string());
    flash(&AgentAccessPage::copiedPath_);
}

void AgentAccessPage::copySnippet() {
    services_.copyText(AgentSnippets::snippet(manualClient_, command().string()));
    flash(&AgentAccessPage::copiedSnippet_);
}

// The page keeps no copy of the error; clearing it in the model lets errorTextChanged bring the
// update back through follow().
void AgentAccessPage::closeError() {
    agents().setErrorText(std::nullopt);
}

bool AgentAccessPage::selectRung(int rung) const {
    // Compares as an int because QML passes a plain number, so a value outside the enum simply
    // gives false.
    return rung == static_cast<int>(LadderRung::apiKey);
}

}  // namespace velmora
