// The protected-paths model.
#include "State/ProtectionModel.hpp"

#include <exception>
#include <filesystem>
#include <utility>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Model/L10n.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

// The error's own short text: "File too large", not the whole line of the
// file-system error with its paths.
std::string descriptionOf(const std::exception& error) {
    if (const auto* fileError = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        return fileError->code().message();
    }
    return error.what();
}

}  // namespace

// Members are initialised in the order the class declares them, so store_ has to stay declared
// before list_, which is loaded from it. An empty home falls back to the current user's folder and
// an empty clock to the system clock.
ProtectionModel::ProtectionModel(ProtectionStore store, QObject* parent, std::string home, Clock now)
    : QObject(parent),
      store_(std::move(store)),
      home_(home.empty() ? HomeFolder::path() : std::move(home)),
      now_(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })),
      list_(store_.loadForPlanning()) {}

void ProtectionModel::apply(const ProtectionList& list) {
    if (list == list_) return;
    // The three comparisons must come before list_ is overwritten; afterwards both sides would be
    // equal and no specific signal would go out.
    const bool protectedMoved = list.protectedPaths() != list_.protectedPaths();
    const bool skippedMoved = list.skippedPaths() != list_.skippedPaths();
    const bool flagMoved = list.isUnreadable != list_.isUnreadable;
    list_ = list;
    ++revision_;
    // Signals follow once the list and the revision are both updated, so a slot that reads the
    // model back sees the new state. Adding one protected path emits protectedPathsChanged,
    // revisionChanged and listChanged, but not skippedPathsChanged.
    if (protectedMoved) Q_EMIT protectedPathsChanged();
    if (skippedMoved) Q_EMIT skippedPathsChanged();
    if (flagMoved) Q_EMIT isUnreadableChanged();
    Q_EMIT revisionChanged();
    Q_EMIT listChanged();
}

void ProtectionModel::setNotice(std::optional<std::string> notice) {
    if (notice == notice_) return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

// The change runs on the list the store hands it, and what the store returns goes through apply,
// so an edit that alters nothing emits no signals.
bool ProtectionModel::edit(const std::function<void(ProtectionList&)>& change) {
    try {
        apply(store_.edit(change));
        return true;
    } catch (const ProtectionStore::EditError&) {
        // Handlers are tried in order, so this one must stay ahead of the general one to keep its
        // own wording.
        setNotice(L10n::tr("Could not read protection.json"));
    } catch (const std::exception& error) {
        setNotice(L10n::tr("Could not save: {}", descriptionOf(error)));
    }
    // Reached only after a failure: the held list is brought back in line with what the store
    // loads now.
    apply(store_.loadForPlanning());
    return false;
}

void ProtectionModel::add(const std::vector<std::string>& paths, ProtectionKind kind) {
    std::optional<std::string> message;
    const auto now = now_();
    const bool saved = edit([&](ProtectionList& list) {
        // Cleared inside the change, so that each call of it starts without a message from an
        // earlier one.
        message.reset();
        for (const auto& path : paths) {
            const auto result = list.add(path, kind, now, home_);
            // Only the first message is kept, but the loop goes on adding. With one path already
            // listed, one refused and one new, in that order, the notice reads "Already listed"
            // and the new path is still added.
            if (message || result.kind == ProtectionList::AddResult::Kind::added) continue;
            if (result.kind == ProtectionList::AddResult::Kind::refused) {
                message = L10n::tr(result.text);
            } else if (result.text == ProtectionList::normalize(path)) {
                message = L10n::tr("Already listed");
            } else {
                // Covered by another entry, or by one that differs only in case.
                message = L10n::tr("Inside {}", abbreviateHome(result.text, home_));
            }
        }
    });
    // A failed write keeps its "Could not save" line: a feedback line would
    // read as if the edit had been written.
    if (saved) setNotice(std::move(message));
}

void ProtectionModel::remove(const std::string& path, ProtectionKind kind) {
    // Cleared before the edit, not after it, so that a failure notice set by the edit stays
    // visible. This is also why the edit's result can be ignored here.
    setNotice(std::nullopt);
    edit([&](ProtectionList& list) { list.remove(path, kind); });
}

void ProtectionModel::reset() {
    try {
        store_.reset(now_());
        setNotice(std::nullopt);
    } catch (const std::exception& error) {
        setNotice(L10n::tr("Could not reset: {}", descriptionOf(error)));
    }
    // Runs after success and failure alike, so the views show what the store loads and not an
    // assumed empty list.
    apply(store_.loadForPlanning());
}

void ProtectionModel::reload() {
    apply(store_.loadForPlanning());
}

std::optional<ProtectionKind> ProtectionModel::kindNamed(const QString& name) {
    for (const auto kind : kAllProtectionKinds) {
        const auto raw = rawValue(kind);
        // The length is passed explicitly, so the comparison does not depend on a terminating
        // null.
        if (name == QLatin1String(raw.data(), static_cast<qsizetype>(raw.size()))) return kind;
    }
    return std::nullopt;
}

void ProtectionModel::addPaths(const QStringList& paths, const QString& kind) {
    const auto which = kindNamed(kind);
    // An unknown kind changes neither the lists nor the notice.
    if (!which) return;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(paths.size()));
    for (const auto& path : paths) texts.push_back(QtPath::bytes(path));
    add(texts, *which);
}

void ProtectionModel::removePath(const QString& path, const QString& kind) {
    if (const auto which = kindNamed(kind)) remove(QtPath::bytes(path), *which);
}

// The lists go to the views as QtPath carries paths, so that a folder whose
// name is not UTF-8 is shown as its bytes and can be taken off the list.
QStringList ProtectionModel::protectedPathList() const {
    return QtPath::texts(list_.protectedPaths());
}

QStringList ProtectionModel::skippedPathList() const {
    return QtPath::texts(list_.skippedPaths());
}

QString ProtectionModel::noticeText() const {
    return notice_ ? QString::fromStdString(*notice_) : QString();
}

void ProtectionModel::setNoticeText(const QString& text) {
    // Empty text means no notice, mirroring noticeText, so a view that writes an empty string
    // clears it.
    setNotice(text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString()));
}

QString ProtectionModel::filePath() const {
    return QString::fromStdString(store_.url().string());
}

}  // namespace velmora
