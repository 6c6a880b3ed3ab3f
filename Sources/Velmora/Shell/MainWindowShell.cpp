// The main window's root and sidebar, C++ side.
#include "Shell/MainWindowShell.hpp"

#include <QGuiApplication>
#include <QWindow>

#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Model/Category.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "Shell/SidebarBadges.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimSession.hpp"
#include "State/VelmoraAppState.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

namespace {

// Keeps the selected tab, sidebar tags, volume figures and open sheet in step with the application
// state and the trash, duplicates and projects models. Their signals lead to updateTags,
// updateVolume and updateSheet, which rebuild a cached value; the first two emit only on a
// difference. setState swaps the observed state and drops the old connections. appear and stopPoll
// begin and end the work that belongs to being on screen. The services are optional, and a missing
// one leaves its part out.
constexpr int tabCount = static_cast<int>(AppTab::support) + 1;

// Only plain windows and dialogs count, so popups, tooltips and tool windows do not. Visibility is
// tested besides isVisible because a minimised window still reports itself as visible.
bool anyMainWindowOnScreen() {
    if (QGuiApplication::applicationState() == Qt::ApplicationHidden) return false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const auto type = window->type();
        if (type != Qt::Window && type != Qt::Dialog) continue;
        if (!window->isVisible()) continue;
        const auto visibility = window->visibility();
        if (visibility == QWindow::Minimized || visibility == QWindow::Hidden) continue;
        return true;
    }
    return false;
}

// Flattens the sheet variant for QML. Every kind gets id, kind, title, bytes and itemCount, so
// those keys can be read without knowing the kind; category and app sheets add one key of their
// own.
QVariantMap sheetMap(const ActiveSheet& sheet) {
    QVariantMap map{{QStringLiteral("id"), QString::fromStdString(sheet.id())}};
    struct Visitor {
        QVariantMap& map;
        void set(const char* kind, const std::string& title, std::int64_t bytes) const {
            map[QStringLiteral("kind")] = QString::fromLatin1(kind);
            map[QStringLiteral("title")] = QString::fromStdString(title);
            // QML numbers are doubles, which hold whole byte counts exactly up to 2^53, about 9
            // million billion.
            map[QStringLiteral("bytes")] = static_cast<double>(bytes);
        }
        void operator()(const ActiveSheet::Plan& plan) const {
            set("plan", std::string(), plan.plan.totalBytes());
        }
        void operator()(const ActiveSheet::AppRemoval& removal) const {
            set("appRemoval", removal.removal.displayName, removal.plan.totalBytes());
        }
        void operator()(const ActiveSheet::CategorySheet& category) const {
            set("category", Categories::displayName(category.category), 0);
            map[QStringLiteral("category")] =
                QString::fromStdString(std::string(Categories::rawValue(category.category)));
        }
        void operator()(const ActiveSheet::App& app) const {
            set("app", app.app.displayName, app.app.totalAllocSize);
            map[QStringLiteral("bundleId")] = QString::fromStdString(app.app.bundleId);
        }
        void operator()(const ActiveSheet::Drives&) const { set("drives", std::string(), 0); }
    };
    // std::visit needs a matching overload for every alternative, so a new kind of sheet has to be
    // given one in Visitor.
    std::visit(Visitor{map}, sheet.value);
    // Only a plan sheet counts its items; the other kinds, app removal included, give 0.
    map[QStringLiteral("itemCount")] =
        std::holds_alternative<ActiveSheet::Plan>(sheet.value)
            ? static_cast<int>(std::get<ActiveSheet::Plan>(sheet.value).plan.items.size())
            : 0;
    return map;
}

// The cleanup session of a reclaim sheet: the activity's when it belongs to
// the sheet's plan, else a fresh idle one; none for the other sheets.
std::shared_ptr<ReclaimSession> reclaimSessionOf(const ActiveSheet& sheet, const ReclaimActivity* activity) {
    // Points into the caller's sheet, so it must not be kept beyond this call.
    const ReclaimPlan* plan = nullptr;
    std::optional<AppRemovalPlan> removal;
    if (const auto* planSheet = std::get_if<ActiveSheet::Plan>(&sheet.value)) {
        plan = &planSheet->plan;
    } else if (const auto* removalSheet = std::get_if<ActiveSheet::AppRemoval>(&sheet.value)) {
        plan = &removalSheet->plan;
        removal = removalSheet->removal;
    } else {
        return nullptr;
    }
    // Sharing the activity's own object lets a sheet opened again during a cleanup show that
    // cleanup. A session with another plan's id is passed over.
    if (activity != nullptr && activity->session() && activity->session()->id() == plan->id) {
        return activity->session();
    }
    // For a plan sheet `removal` is still empty here, which tells the two kinds of session apart.
    return ReclaimSession::make(*plan, std::move(removal));
}

}  // namespace

// Binds the shell to the process-wide models. The schedule hook is not set here; when it is empty,
// schedulePoll uses DelayedCall::timer.
MainWindowShellServices MainWindowShellServices::system() {
    MainWindowShellServices services;
    services.trash = &TrashModel::shared();
    services.duplicates = &DuplicatesModel::shared();
    services.projects = &ProjectsModel::shared();
    services.windowVisible = anyMainWindowOnScreen;
    services.followActivation = true;
    services.activity = &ReclaimActivity::shared();
    services.reclaimSheetClosed = [](const ReclaimSession& session) {
        ReclaimHandOffOpener::shared().sheetClosed(session);
    };
    return services;
}

MainWindowShell::MainWindowShell(QObject* parent)
    : MainWindowShell(MainWindowShellServices::system(), parent) {}

MainWindowShell::MainWindowShell(MainWindowShellServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // Gives the list one empty tag per tab from the start, so an index is always a tab number.
    // tabCount holds only while support is the last value of AppTab.
    for (int i = 0; i < tabCount; ++i) tags_.append(QString());
    if (services_.trash != nullptr) {
        // The baseline for trashChanged, which needs the earlier total to tell whether the Trash
        // shrank.
        trashBytes_ = services_.trash->snapshot().totalBytes();
        connect(services_.trash, &TrashModel::snapshotChanged, this, [this] {
            trashChanged();
            updateTags();
        });
    }
    if (services_.duplicates != nullptr) {
        // The braced list needs one type for all its members, so a signal with other parameters
        // would need its own connect.
        for (auto signal : {&DuplicatesModel::scanIdChanged, &DuplicatesModel::resultChanged,
                            &DuplicatesModel::choicesChanged}) {
            connect(services_.duplicates, signal, this, &MainWindowShell::updateTags);
        }
    }
    if (services_.projects != nullptr) {
        for (auto signal : {&ProjectsModel::scanIdChanged, &ProjectsModel::recordsChanged}) {
            connect(services_.projects, signal, this, &MainWindowShell::updateTags);
        }
    }
    if (services_.followActivation && qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) applicationBecameActive();
        });
    }
    // The three models may already hold results before a state is set, so the tags are worked out
    // from them now.
    updateTags();
}

MainWindowShell::~MainWindowShell() = default;

VelmoraAppState* MainWindowShell::state() const {
    return state_.data();
}

// Replaces the observed state, null included. The old connections and poll go first, so nothing
// from the previous state acts on the new one. Clearing appeared_ lets appear() run again for the
// new state.
void MainWindowShell::setState(VelmoraAppState* state) {
    if (state_ == state) return;
    for (const auto& connection : stateConnections_) disconnect(connection);
    stateConnections_.clear();
    stopPoll();
    appeared_ = false;
    state_ = state;
    // Built from the previous state's home and protection list, so it must not carry over.
    duplicateStays_.reset();
    if (state_ != nullptr) {
        auto& s = *state_;
        const auto on = [&](auto signal, auto slot) {
            stateConnections_.push_back(connect(&s, signal, this, slot));
        };
        on(&VelmoraAppState::selectedTabChanged, &MainWindowShell::selectedTabChanged);
        on(&VelmoraAppState::indexRevisionChanged, &MainWindowShell::indexRevisionChanged);
        on(&VelmoraAppState::activeSheetChanged, &MainWindowShell::updateSheet);
        on(&VelmoraAppState::historyChanged, &MainWindowShell::historyChanged);
        for (auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::devCachesChanged,
                            &VelmoraAppState::unusedItemsChanged, &VelmoraAppState::unusedRunChanged}) {
            on(signal, &MainWindowShell::updateTags);
        }
        // The reset comes first: updateTags makes the rule anew only when none is held, and would
        // otherwise count with the old list.
        stateConnections_.push_back(connect(&s.protection(), &ProtectionModel::listChanged, this, [this] {
            duplicateStays_.reset();
            updateTags();
        }));
        for (auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::scansChanged,
                            &VelmoraAppState::volumeChanged, &VelmoraAppState::mountedVolumesChanged,
                            &VelmoraAppState::workflowChanged, &VelmoraAppState::scanningDriveChanged}) {
            on(signal, &MainWindowShell::updateVolume);
        }
        // Takes the present newest entry as known, so a later signal without a newer one does not
        // cause a Trash read.
        newestHistoryId_ = s.history().empty() ? std::nullopt : s.history().front().id;
    }
    // The tab and revision getters read the state directly, so their signals are sent without a
    // comparison. Tags, volume and sheet are cached and are rebuilt by the calls below.
    Q_EMIT stateChanged();
    Q_EMIT selectedTabChanged();
    Q_EMIT indexRevisionChanged();
    updateTags();
    updateVolume();
    updateSheet();
    appear();
}

// Going off screen clears appeared_, so the next showing refreshes the Trash and starts the poll
// again.
void MainWindowShell::setVisibleOnScreen(bool value) {
    if (visibleOnScreen_ == value) return;
    visibleOnScreen_ = value;
    Q_EMIT visibleOnScreenChanged();
    if (visibleOnScreen_) {
        appear();
    } else {
        appeared_ = false;
        stopPoll();
    }
}

// Runs once per showing. Both setState and setVisibleOnScreen call it, and whichever meets the
// last condition does the work: a state set while off screen waits here until the root is shown.
void MainWindowShell::appear() {
    if (!visibleOnScreen_ || state_ == nullptr || appeared_) return;
    appeared_ = true;
    // The root comes on screen again when the window is shown from the tray;
    // restoring then would load the running scan's id and end its workflow.
    if (!state_->isScanning()) state_->restoreLastScan();
    if (services_.trash != nullptr) services_.trash->refresh(state_->sharedStore());
    schedulePoll();
}

// Arms one call at a time and alternates between two slots, so that a running tick does not
// overwrite the call it runs from. With pollSlot_ at 0 the call goes into slot 1; when it fires,
// pollSlot_ becomes 1 and the next call goes into slot 0.
void MainWindowShell::schedulePoll() {
    const std::size_t slot = 1 - pollSlot_;
    auto tick = [this, slot] {
        pollSlot_ = slot;
        // With no window on screen the read is skipped but the poll goes on, so the figures
        // refresh at the first tick after a window is back.
        if (state_ != nullptr && services_.windowVisible && services_.windowVisible())
            state_->refreshVolume();
        schedulePoll();
    };
    poll_[slot] = services_.schedule ? services_.schedule(pollInterval, std::move(tick))
                                     : DelayedCall::timer(this, pollInterval, std::move(tick));
}

// Either slot may hold the pending call, so both are cleared.
void MainWindowShell::stopPoll() {
    for (auto& call : poll_) call.reset();
}

QObject* MainWindowShell::duplicatesObject() const {
    return services_.duplicates;
}

QObject* MainWindowShell::projectsObject() const {
    return services_.projects;
}

TrashModel* MainWindowShell::trashPointer() const {
    return services_.trash;
}

int MainWindowShell::selectedTab() const {
    return state_ != nullptr ? static_cast<int>(state_->selectedTab()) : 0;
}

int MainWindowShell::indexRevision() const {
    return state_ != nullptr ? static_cast<int>(state_->indexRevision()) : 0;
}

// Choosing the current tab again is not passed on to the state.
void MainWindowShell::select(int tab) {
    if (state_ == nullptr || tab == selectedTab()) return;
    state_->selectTab(tab);
}

// Reports the session while the sheet is still set, then clears the sheet. The order matters
// because clearing it leads through activeSheetChanged to updateSheet, which drops sheetSession_.
// Sheets without a session are just cleared.
void MainWindowShell::closeSheet() {
    if (state_ == nullptr) return;
    if (state_->activeSheet() && sheetSession_) {
        // Held here: the calls below may replace the shell's own reference.
        // A cleanup of this plan started since the sheet opened is the one
        // that goes with it.
        auto session = sheetSession_;
        if (services_.activity != nullptr && services_.activity->session() &&
            services_.activity->session()->id() == session->id()) {
            session = services_.activity->session();
        }
        if (services_.activity != nullptr) services_.activity->sheetDisappeared(*session);
        if (services_.reclaimSheetClosed) services_.reclaimSheetClosed(*session);
    }
    state_->setActiveSheet(std::nullopt);
}

void MainWindowShell::applicationBecameActive() {
    if (state_ == nullptr) return;
    state_->refreshVolume();
    // An agent may have finished a scan while the window was in the background.
    state_->followNewerScan();
}

// Compares only the newest identifier. If it stays 7 while older entries change, nothing happens;
// a change to 8, or to none when the history empties, schedules a Trash read.
void MainWindowShell::historyChanged() {
    if (state_ == nullptr) return;
    const auto& history = state_->history();
    const std::optional<std::int64_t> newest = history.empty() ? std::nullopt : history.front().id;
    if (newest == newestHistoryId_) return;
    newestHistoryId_ = newest;
    if (services_.trash != nullptr) services_.trash->scheduleRefresh(trashReadDelay);
}

// Connected only when there is a trash model, so the pointer is not tested here. A total going
// from 500 to 200 asks for the volume refresh; from 200 to 500 only the baseline moves.
void MainWindowShell::trashChanged() {
    const std::int64_t bytes = services_.trash->snapshot().totalBytes();
    const bool shrank = bytes < trashBytes_;
    trashBytes_ = bytes;
    // Emptying the Trash frees space the system reports late; filling it frees none.
    if (shrank && state_ != nullptr) state_->refreshVolumeAfterFreeing();
}

// Recomputes every tag from whatever sources exist; a missing state or model leaves its fields at
// their defaults. The sources hold pointers into the models and are used only within this call.
void MainWindowShell::updateTags() {
    SidebarBadgeSources sources;
    if (state_ != nullptr) {
        sources.currentScanId = state_->currentScanId();
        sources.safeToReclaimBytes = state_->safeToReclaimBytes();
        sources.unusedReclaimableBytes = state_->unusedReclaimableBytes();
    }
    // What stays by the Duplicates page's own rule, from the same list; made
    // once a search is there to count, and again when the list changes.
    if (services_.duplicates != nullptr) {
        sources.duplicatesScanId = services_.duplicates->scanId();
        sources.duplicates = &services_.duplicates->result();
        sources.duplicateChoices = &services_.duplicates->choices();
        if (state_ != nullptr && services_.duplicates->result()) {
            if (!duplicateStays_) duplicateStays_.emplace(state_->home(), state_->protection().list());
            sources.duplicateStays = &*duplicateStays_;
        }
    }
    if (services_.projects != nullptr) {
        sources.projectsScanId = services_.projects->scanId();
        sources.projects = &services_.projects->records();
    }
    if (services_.trash != nullptr) sources.trashBytes = services_.trash->snapshot().totalBytes();
    QStringList tags;
    for (int i = 0; i < tabCount; ++i) {
        // A tab without a tag gets an empty string rather than being left out, which keeps each
        // index equal to its tab.
        tags.append(QString::fromStdString(
            SidebarBadges::tag(static_cast<AppTab>(i), sources).value_or(std::string())));
    }
    // Many signals lead here and often change no text, so QML hears only of a real difference.
    if (tags == tags_) return;
    tags_ = std::move(tags);
    Q_EMIT tagsChanged();
}

void MainWindowShell::updateVolume() {
    // A null pointer value reaches QML as null, where an invalid QVariant would arrive as
    // undefined.
    QVariant volume = QVariant::fromValue(nullptr);
    QString drive;
    if (state_ != nullptr) {
        if (const auto shown = state_->shownVolume()) {
            QVariantMap figures{
                {QStringLiteral("name"), QString::fromStdString(shown->name)},
                {QStringLiteral("totalBytes"), static_cast<double>(shown->totalBytes)},
                {QStringLiteral("availableBytes"), static_cast<double>(shown->availableBytes)}};
            // Free blocks, root's reserve included: used space is what df calls used.
            if (shown->freeBytes)
                figures.insert(QStringLiteral("freeBytes"), static_cast<double>(*shown->freeBytes));
            volume = std::move(figures);
        }
        if (state_->showsDrive()) drive = QString::fromStdString(state_->shownVolumeName());
    }
    // The figures and the drive name share one signal, so a change in either sends it.
    if (volume == shownVolume_ && drive == driveName_) return;
    shownVolume_ = std::move(volume);
    driveName_ = std::move(drive);
    Q_EMIT shownVolumeChanged();
}

// Rebuilds the sheet's map and its session together; an empty map and no session stand for no
// sheet. Both are stored before the signal, so a handler finds a matching pair.
void MainWindowShell::updateSheet() {
    QVariantMap sheet;
    std::shared_ptr<ReclaimSession> session;
    if (state_ != nullptr && state_->activeSheet()) {
        sheet = sheetMap(*state_->activeSheet());
        session = reclaimSessionOf(*state_->activeSheet(), services_.activity);
    }
    sheetSession_ = std::move(session);
    // A sheet has no equality: every write is passed on, so a new sheet of the same id replaces the old.
    sheet_ = std::move(sheet);
    Q_EMIT sheetChanged();
}

}  // namespace velmora
