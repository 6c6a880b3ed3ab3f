// Registration of the views' stand-ins.
#include "QuickFakes.hpp"

#include "BootWorld.hpp"
#include "ClockWorld.hpp"
#include "OutcomeWorld.hpp"
#include "HistoryWorld.hpp"
#include "OverviewWorld.hpp"
#include "LargeFilesWorld.hpp"
#include "PlantedNamesWorld.hpp"
#include "ProtectionWorld.hpp"
#include "QuickCleanWorld.hpp"
#include "TrashWorld.hpp"
#include "RemovalWorld.hpp"
#include "SheetWorld.hpp"
#include "ShellWorld.hpp"
#include "UnusedWorld.hpp"
#include "WatchRulesWorld.hpp"
#include "ReportWorld.hpp"
#include "ToastWorld.hpp"
#include "MapInspectorWorld.hpp"
#include "UpdaterWorld.hpp"
#include "TrendWorld.hpp"
#include "HistogramWorld.hpp"
#include "DrillDownWorld.hpp"
#include "DockerPanelWorld.hpp"
#include "TimeRangePageWorld.hpp"

#include <QQmlEngine>
#include <QWindow>

#include "IndexStore/IndexStore.hpp"
#include "Platform/UserDefaults.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#include "AnswerWorld.hpp"
#include "AskPageWorld.hpp"
#include "ToolbarWorld.hpp"
#include "IndexWorld.hpp"
#include "AgentSheetWorld.hpp"
#include "DuplicatesWorld.hpp"
#include "PanelDataWorld.hpp"
#include "OnboardingWorld.hpp"
#include "KeySheetWorld.hpp"
#include "GrowthExplainWorld.hpp"
#include "WatchSettingsWorld.hpp"
#include "DiskWatchCardWorld.hpp"
#include "AgentPluginWorld.hpp"
#include "AgentAccessWorld.hpp"
#include "PlanSummaryScript.hpp"
#include "ProjectsWorld.hpp"
#include "WhatsNewWorld.hpp"
#include "AccessibilityProbe.hpp"
#include "IncubationProbe.hpp"

namespace velmora::test {

namespace {

// Everything the state reads or writes sits below `folder`, so two worlds with different folders
// share neither defaults nor index. The pool is passed by address and has to outlive the state
// built from this environment. The volumes object is made with no arguments, so no volume is named
// here.
AppStateEnvironment fakeEnvironment(const std::filesystem::path& folder, QThreadPool& pool, bool watches) {
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), folder.string(), &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    // Only a state made with `watches` gets a watch factory and its services; otherwise those
    // fields keep the defaults of the environment.
    if (watches) {
        environment.makeWatch = &DiskWatchController::make;
        // The status file goes under the same folder, so a watch made for one world writes beside
        // that world's own index.
        environment.watchServices.statusURL = folder / "run" / "status.json";
        // Log lines are dropped: the lambda takes the text and does nothing with it.
        environment.watchServices.log = [](const std::string&) {};
    }
    return environment;
}

}  // namespace

// The store and the environment are built before the base class, and the scan fields of this class
// only after it. Code that the base constructor runs must therefore not touch `currentScanId`,
// `scanCount` or `restores`.
FakeAppState::FakeAppState(const std::filesystem::path& folder, QThreadPool& pool, bool watches)
    : VelmoraAppState(std::make_shared<IndexStore>(folder / "index.sqlite"), fakeEnvironment(folder, pool, watches)) {}

// The command list is a child of this object and goes with it, which is why the actions may
// capture `this`. Each action reports through record(), so a test reads what ran, and in which
// order, from `ran`.
FakeCommands::FakeCommands(QObject* parent)
    : QObject(parent), commands_(new AppCommands(false, PlatformWords::system(), this)) {
    using Ids = AppCommands::Ids;
    commands_->setAction(Ids::openPanel, [this] { record(Ids::openPanel); });
    commands_->setAction(Ids::settings, [this] { record(Ids::settings); });
    commands_->setAction(Ids::hideToTray, [this] { record(Ids::hideToTray); });
    // Recorded before the close, so `ran` already holds the entry when the window's close handlers
    // run. With `window` null or not a QWindow the cast gives null and the action is recorded
    // without closing anything.
    commands_->setAction(Ids::closeWindow, [this] {
        record(Ids::closeWindow);
        if (auto* target = qobject_cast<QWindow*>(window)) target->close();
    });
    commands_->setAction(Ids::quit, [this] { record(Ids::quit); });
    // About arrives as a signal of the list and not through an action set here, so it is counted
    // on its own and leaves no entry in `ran`.
    connect(commands_, &AppCommands::aboutRequested, this, [this] {
        ++aboutRequests;
        Q_EMIT changed();
    });
}

QObject* FakeCommands::commandsObject() const { return commands_; }

bool FakeCommands::tray() const { return commands_->trayAvailable(); }

// changed() goes out even when the value stays the same; a test that counts the signal sees one
// for each call.
void FakeCommands::setTray(bool tray) {
    commands_->setTrayAvailable(tray);
    Q_EMIT changed();
}

void FakeCommands::wireOwners() {
    using Ids = AppCommands::Ids;
    // The five entries that the constructor leaves without an action.
    for (const char* id : {Ids::welcomeGuide, Ids::checkForUpdates, Ids::whatsNew, Ids::reportProblem,
                           Ids::sendFeedback}) {
        // `id` is captured by value, because the loop variable is gone when the action runs. Only
        // the pointer is copied, so the text behind it must live as long as the action; the
        // constants of Ids do.
        commands_->setAction(id, [this, id] { record(id); });
    }
}

// An empty function in place of the action is what takes it away. For the five later entries a
// further wireOwners() sets it again.
void FakeCommands::unwire(const QString& id) { commands_->setAction(id.toStdString(), {}); }

// Goes straight to the list: nothing is recorded and changed() is not emitted, as no property of
// this object shows the enabled state.
void FakeCommands::setEnabled(const QString& id, bool enabled) { commands_->setEnabled(id.toStdString(), enabled); }

// Appends first and notifies after, so a binding on `ran` reads the new entry. Repeats are kept:
// running the settings twice gives two entries.
void FakeCommands::record(const char* id) {
    ran.append(QString::fromLatin1(id));
    Q_EMIT changed();
}

// QML type registration is process-wide and not per engine, so the engine is not used and calls
// for further engines change nothing.
void registerQuickFakes(QQmlEngine& /*engine*/) {
    // The static local runs the lambda on the first call only. qmlRegisterType needs a default
    // constructor, which FakeAppState lacks, so it is not in this list. A new world needs its
    // include above and a line here before a view can create it under the VelmoraFakes import.
    static const bool registered = [] {
        qmlRegisterType<BootWorld>("VelmoraFakes", 1, 0, "BootWorld");
        qmlRegisterType<FakeCommands>("VelmoraFakes", 1, 0, "FakeCommands");
        qmlRegisterType<ToolbarWorld>("VelmoraFakes", 1, 0, "ToolbarWorld");
        qmlRegisterType<AnswerWorld>("VelmoraFakes", 1, 0, "AnswerWorld");
        qmlRegisterType<AskPageWorld>("VelmoraFakes", 1, 0, "AskPageWorld");
        qmlRegisterType<OutcomeWorld>("VelmoraFakes", 1, 0, "OutcomeWorld");
        qmlRegisterType<SheetWorld>("VelmoraFakes", 1, 0, "SheetWorld");
        qmlRegisterType<ShellWorld>("VelmoraFakes", 1, 0, "ShellWorld");
        qmlRegisterType<UnusedWorld>("VelmoraFakes", 1, 0, "UnusedWorld");
        qmlRegisterType<HistoryWorld>("VelmoraFakes", 1, 0, "HistoryWorld");
        qmlRegisterType<TrashWorld>("VelmoraFakes", 1, 0, "TrashWorld");
        qmlRegisterType<WatchRulesWorld>("VelmoraFakes", 1, 0, "WatchRulesWorld");
        qmlRegisterType<OverviewWorld>("VelmoraFakes", 1, 0, "OverviewWorld");
        qmlRegisterType<RemovalWorld>("VelmoraFakes", 1, 0, "RemovalWorld");
        qmlRegisterType<LargeFilesWorld>("VelmoraFakes", 1, 0, "LargeFilesWorld");
        qmlRegisterType<PlantedNamesWorld>("VelmoraFakes", 1, 0, "PlantedNamesWorld");
        qmlRegisterType<ProtectionWorld>("VelmoraFakes", 1, 0, "ProtectionWorld");
        qmlRegisterType<QuickCleanWorld>("VelmoraFakes", 1, 0, "QuickCleanWorld");
        qmlRegisterType<ReportWorld>("VelmoraFakes", 1, 0, "ReportWorld");
        qmlRegisterType<ToastWorld>("VelmoraFakes", 1, 0, "ToastWorld");
        qmlRegisterType<UpdaterWorld>("VelmoraFakes", 1, 0, "UpdaterWorld");
        qmlRegisterType<MapInspectorWorld>("VelmoraFakes", 1, 0, "MapInspectorWorld");
        qmlRegisterType<ClockWorld>("VelmoraFakes", 1, 0, "ClockWorld");
        qmlRegisterType<TrendWorld>("VelmoraFakes", 1, 0, "TrendWorld");
        qmlRegisterType<HistogramWorld>("VelmoraFakes", 1, 0, "HistogramWorld");
        qmlRegisterType<DrillDownWorld>("VelmoraFakes", 1, 0, "DrillDownWorld");
        qmlRegisterType<DockerPanelWorld>("VelmoraFakes", 1, 0, "DockerPanelWorld");
        qmlRegisterType<IndexWorld>("VelmoraFakes", 1, 0, "IndexWorld");
        qmlRegisterType<TimeRangePageWorld>("VelmoraFakes", 1, 0, "TimeRangePageWorld");
        qmlRegisterType<AgentSheetWorld>("VelmoraFakes", 1, 0, "AgentSheetWorld");
        qmlRegisterType<DuplicatesWorld>("VelmoraFakes", 1, 0, "DuplicatesWorld");
        qmlRegisterType<PanelDataWorld>("VelmoraFakes", 1, 0, "PanelDataWorld");
        qmlRegisterType<OnboardingWorld>("VelmoraFakes", 1, 0, "OnboardingWorld");
        qmlRegisterType<KeySheetWorld>("VelmoraFakes", 1, 0, "KeySheetWorld");
        qmlRegisterType<GrowthExplainWorld>("VelmoraFakes", 1, 0, "GrowthExplainWorld");
        qmlRegisterType<WatchSettingsWorld>("VelmoraFakes", 1, 0, "WatchSettingsWorld");
        qmlRegisterType<DiskWatchCardWorld>("VelmoraFakes", 1, 0, "DiskWatchCardWorld");
        qmlRegisterType<AgentPluginWorld>("VelmoraFakes", 1, 0, "AgentPluginWorld");
        qmlRegisterType<AgentAccessWorld>("VelmoraFakes", 1, 0, "AgentAccessWorld");
        qmlRegisterType<PlanSummaryScript>("VelmoraFakes", 1, 0, "PlanSummaryScript");
        qmlRegisterType<ProjectsWorld>("VelmoraFakes", 1, 0, "ProjectsWorld");
        qmlRegisterType<WhatsNewWorld>("VelmoraFakes", 1, 0, "WhatsNewWorld");
        qmlRegisterType<AccessibilityProbe>("VelmoraFakes", 1, 0, "AccessibilityProbe");
        qmlRegisterType<IncubationProbe>("VelmoraFakes", 1, 0, "IncubationProbe");
        // The value only gives the static something to hold; the registrations are the effect that
        // counts.
        return true;
    }();
    (void)registered;
}

}  // namespace velmora::test
