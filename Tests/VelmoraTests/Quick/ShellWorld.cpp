// The shell views' world.
#include "ShellWorld.hpp"

#include "../Features/Duplicates/DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Model/Category.hpp"
#include "Shell/MainWindowShell.hpp"
#include "State/ActiveSheet.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimSession.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

// The Trash model and the Duplicates model run their work on the world's own pool, so the
// destructor can wait for it. The shell is built last because it takes plain pointers to both
// models.
ShellWorld::ShellWorld(QObject* parent) : QObject(parent) {
    TrashModelServices trash;
    trash.pool = &pool_;
    // This runs on a pool thread while the test may call readTrash(), which is why the figure it
    // loads is atomic.
    trash.read = [this](IndexStore&, const TrashInventory::PartialReport&) {
        TrashSnapshot snapshot = TrashSnapshot::empty();
        snapshot.locations = {TrashLocationSummary{
            {"/home/user/.local/share/Trash/files", "Home", true}, trashBytes_.load(), 1, {}}};
        return TrashReading{std::move(snapshot), {}};
    };
    trash_ = std::make_unique<TrashModel>(std::move(trash));
    DuplicatesEnvironment duplicates = searchesFindingNothing();
    duplicates.pool = &pool_;
    duplicates_ = std::make_unique<DuplicatesModel>(std::move(duplicates));
    MainWindowShellServices services;
    services.trash = trash_.get();
    services.duplicates = duplicates_.get();
    services.windowVisible = [] { return false; };
    services.activity = &ReclaimActivity::shared();
    shell_ = std::make_unique<MainWindowShell>(std::move(services));
}

// The shell goes first, as it points at both models. The pool is then drained before the models
// go, because a Trash reading still running uses this object's trashBytes_.
ShellWorld::~ShellWorld() {
    shell_.reset();
    pool_.waitForDone();
    duplicates_.reset();
    trash_.reset();
}

VelmoraAppState* ShellWorld::appState() const {
    return state_.data();
}

void ShellWorld::setAppState(VelmoraAppState* state) {
    // Giving the same state again keeps the counts and the connection; without this the count of
    // closes would start over.
    if (state == state_) return;
    disconnect(sheetChanged_);
    state_ = state;
    closes_ = 0;
    ownClears_ = 0;
    if (state_ != nullptr) {
        sheetChanged_ = connect(state_, &VelmoraAppState::activeSheetChanged, this, [this] {
            // A sheet that opens, or replaces another, also sends this signal; only a change to no
            // sheet goes on to the counting.
            if (state_->activeSheet()) return;
            // The world's own clearing is no close; a view's write in answer to it is.
            if (ownClears_ > 0) {
                --ownClears_;
                return;
            }
            ++closes_;
            Q_EMIT closesChanged();
        });
    }
    shell_->setState(state_);
    Q_EMIT appStateChanged();
    Q_EMIT closesChanged();
}

void ShellWorld::readTrash(double bytes) {
    // The figure is stored before the refresh starts, so the reading it causes finds the new
    // value. Without a state the figure is kept but nothing is read.
    trashBytes_ = static_cast<std::int64_t>(bytes);
    if (state_ != nullptr) trash_->refresh(state_->sharedStore());
}

void ShellWorld::openCategory(const QString& raw) {
    const auto category = Categories::fromRaw(raw.toStdString());
    if (state_ == nullptr || !category) return;
    state_->setActiveSheet(ActiveSheet{ActiveSheet::CategorySheet{*category}});
}

void ShellWorld::openApp(const QString& bundleId, const QString& name, double bytes) {
    if (state_ == nullptr) return;
    AppRollup app;
    app.bundleId = bundleId.toStdString();
    app.displayName = name.toStdString();
    app.totalAllocSize = static_cast<std::int64_t>(bytes);
    state_->setActiveSheet(ActiveSheet{ActiveSheet::App{std::move(app)}});
}

void ShellWorld::openDrives() {
    if (state_ != nullptr) state_->setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
}

void ShellWorld::openPlan(QObject* session) {
    const auto* reclaim = qobject_cast<ReclaimSession*>(session);
    if (state_ == nullptr || reclaim == nullptr) return;
    // A removal session gets a sheet of its own kind, carrying both the removal and the plan; any
    // other session shows its plan alone. A null object or one of another class has already
    // returned above.
    if (reclaim->appRemoval()) {
        state_->setActiveSheet(ActiveSheet{ActiveSheet::AppRemoval{*reclaim->appRemoval(), reclaim->plan()}});
    } else {
        state_->setActiveSheet(ActiveSheet{ActiveSheet::Plan{reclaim->plan()}});
    }
}

void ShellWorld::clearSheet() {
    if (state_ == nullptr) return;
    // Counted before the sheet is cleared, because the signal can arrive inside setActiveSheet()
    // and would otherwise be taken for a close by a view.
    ++ownClears_;
    state_->setActiveSheet(std::nullopt);
}

void ShellWorld::bumpRevision() {
    if (state_ != nullptr) state_->setIndexRevision(state_->indexRevision() + 1);
}

void ShellWorld::findProtectedDuplicate(const QString& protectedFolder) {
    if (state_ == nullptr || !state_->currentScanId()) return;
    const std::string home = state_->home();
    const std::string folder = home + "/" + protectedFolder.toStdString();
    // 31.46 MB a copy; the first one is kept by default.
    const auto copy = [](const std::string& path, std::uint64_t fileID) {
        return duplicateCopy({duplicateFile(path, 1, fileID, std::nullopt, 31'457'280)});
    };
    // The three copies have different file ids, so they stand for separate files and not for one
    // file under three names.
    auto group = duplicateGroup("video", {copy(home + "/Videos/talk.webm", 1), copy(folder + "/talk.webm", 2),
                                          copy(home + "/Downloads/talk (1).webm", 3)});
    group.size = 31'457'280;
    for (auto& each : group.copies) each.files[0].size = 31'457'280;
    // The folder is protected before the result is set, so whoever reacts to the result already
    // finds the protection in the list. The result carries the same scan id as the model.
    state_->protection().add({folder}, ProtectionKind::protected_);
    duplicates_->setScanId(*state_->currentScanId());
    duplicates_->setResult(duplicateResult(*state_->currentScanId(), {group}));
}

}  // namespace velmora::test
