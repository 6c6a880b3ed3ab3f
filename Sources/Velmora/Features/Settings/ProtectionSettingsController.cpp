// The Protected settings tab's controller.
#include "Features/Settings/ProtectionSettingsController.hpp"

#include <filesystem>
#include <system_error>

#include "Model/L10n.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

ProtectionSettingsController::ProtectionSettingsController(QObject* parent) : QObject(parent) {}

ProtectionSettingsController::~ProtectionSettingsController() {
    // A notice never outlives the tab.
    noticeCall_.reset();
    if (!timedNotice_.isEmpty()) clearNotice(timedNotice_);
}

VelmoraAppState* ProtectionSettingsController::appState() const {
    return state_;
}

ProtectionModel* ProtectionSettingsController::model() const {
    return state_ ? &state_->protection() : nullptr;
}

void ProtectionSettingsController::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    // This has to run before state_ changes, since model() looks the old model up through state_.
    if (auto* old = model()) disconnect(old, nullptr, this, nullptr);
    noticeCall_.reset();
    timedNotice_.clear();
    state_ = state;
    if (auto* now = model()) {
        connect(now, &ProtectionModel::noticeChanged, this, &ProtectionSettingsController::followNotice);
        // A hidden tab skips the read here; setShown makes it when the tab appears.
        if (shown_) now->reload();
    }
    // A notice already standing in the new model sends no noticeChanged for this connection, so
    // its timing starts here.
    followNotice();
    Q_EMIT appStateChanged();
}

void ProtectionSettingsController::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown_) {
        if (auto* protection = model()) protection->reload();
        followNotice();
    } else {
        noticeCall_.reset();
        // The text is copied and timedNotice_ emptied before the model is touched, so a
        // followNotice run set off by the clearing finds nothing left to time.
        const QString text = timedNotice_;
        timedNotice_.clear();
        if (!text.isEmpty()) clearNotice(text);
    }
    Q_EMIT shownChanged();
}

void ProtectionSettingsController::followNotice() {
    auto* protection = model();
    const QString text = protection ? protection->noticeText() : QString();
    if (!shown_ || text.isEmpty()) {
        noticeCall_.reset();
        timedNotice_.clear();
        return;
    }
    // A repeated signal for the same text keeps the first deadline: a notice signalled at 0 s and
    // again at 3 s still goes at 4 s, not 7 s.
    if (text == timedNotice_ && noticeCall_) return;
    timedNotice_ = text;
    // state_ is set here, because a non-empty text can only have come from its model.
    noticeCall_ = state_->afterDelay(noticeDelay, [this, text] {
        // Once emptied, the same text set again later no longer matches and gets a full delay of
        // its own.
        timedNotice_.clear();
        clearNotice(text);
    });
}

void ProtectionSettingsController::clearNotice(const QString& text) {
    auto* protection = model();
    if (protection && protection->noticeText() == text) protection->setNotice(std::nullopt);
}

QString ProtectionSettingsController::revealTitle() const {
    return QString::fromStdString(L10n::tr(words_->adapt("Reveal in Finder")));
}

QUrl ProtectionSettingsController::homeFolder() const {
    const auto* protection = model();
    return QUrl::fromLocalFile(QString::fromStdString(protection ? protection->home() : HomeFolder::path()));
}

void ProtectionSettingsController::setWords(const PlatformWords& words) {
    // Only the address is kept, so the words must outlive this controller or the next setWords.
    words_ = &words;
    Q_EMIT wordsChanged();
}

std::vector<std::string> ProtectionSettingsController::keptPaths(const QList<QUrl>& urls, bool foldersOnly) {
    std::vector<std::string> paths;
    for (const auto& url : urls) {
        if (!url.isLocalFile()) continue;
        std::string path = QtPath::bytes(url);
        std::error_code error;
        // The error_code overload answers false for a missing or unreadable path instead of
        // throwing, so such a path is left out.
        if (foldersOnly && !std::filesystem::is_directory(path, error)) continue;
        paths.push_back(std::move(path));
    }
    return paths;
}

bool ProtectionSettingsController::drop(const QList<QUrl>& urls, const QString& kind) {
    auto* protection = model();
    const auto which = ProtectionModel::kindNamed(kind);
    if (!protection || !which) return false;
    // A file and a folder dropped together on the skip list add just the folder and answer true;
    // the file alone adds nothing and answers false.
    const auto paths = keptPaths(urls, *which == ProtectionKind::skipped);
    if (paths.empty()) return false;
    protection->add(paths, *which);
    return true;
}

void ProtectionSettingsController::addPicked(const QList<QUrl>& urls, const QString& kind) {
    auto* protection = model();
    const auto which = ProtectionModel::kindNamed(kind);
    if (!protection || !which) return;
    const auto paths = keptPaths(urls, false);
    if (!paths.empty()) protection->add(paths, *which);
}

void ProtectionSettingsController::reveal() const {
    if (auto* protection = model()) FileManagerReveal::shared().reveal({protection->store().url().string()});
}

}  // namespace velmora
