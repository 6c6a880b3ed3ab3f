/*
 * Shows a preview of one file at a time, reading its content on a thread pool. Showing a file
 * publishes its name and a loading state at once, then starts the read, whose result fills in the
 * preview later. A generation counter, raised by each show and each effective close, ties a result
 * to its request, so a late one is dropped. The text getters format whatever preview is current.
 */
#include "Features/QuickLook/QuickLookController.hpp"

#include <QFileInfo>
#include <QJSEngine>
#include <QThreadPool>
#include <QUrl>

#include "Design/Formatting/Formatting.hpp"
#include "Model/DateText.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/DesktopThumbnails.hpp"
#include "Platform/QtPath.hpp"
#include "State/Detached.hpp"

namespace velmora {

namespace {

// A file's date with its year, in the locale of dates shown to people.
QString fileDateText(const std::optional<Date>& date) {
    if (!date) return {};
    return QString::fromStdString(DateText::localized(*date, "yMMMdjmm", Calendar::system()));
}

}  // namespace

QuickLookController::QuickLookController(QThreadPool* pool, QObject* parent)
    : QObject(parent),
      pool_(pool != nullptr ? pool : QThreadPool::globalInstance()),
      thumbnails_(DesktopThumbnails::folder()) {}

// Created on first use and never deleted, so it isn't torn down during static destruction at exit.
QuickLookController& QuickLookController::shared() {
    static auto* controller = new QuickLookController();
    return *controller;
}

QuickLookController* QuickLookController::create(QQmlEngine*, QJSEngine*) {
    auto* controller = &shared();
    // Without this the QML engine could take ownership and delete the object that C++ callers
    // share.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QString QuickLookController::sizeText() const {
    return QString::fromStdString(formatBytes(preview_.bytes));
}

QString QuickLookController::modifiedText() const {
    return fileDateText(preview_.modified);
}

QString QuickLookController::createdText() const {
    return fileDateText(preview_.created);
}

QString QuickLookController::kind() const {
    // Checked first because until the read ends the preview holds only a path and a name, and its
    // kind says nothing yet.
    if (loading_) return QStringLiteral("loading");
    switch (preview_.kind) {
        case QuickLookPreview::Kind::image:
            return QStringLiteral("image");
        case QuickLookPreview::Kind::text:
            return QStringLiteral("text");
        case QuickLookPreview::Kind::icon:
            break;
    }
    return QStringLiteral("icon");
}

void QuickLookController::show(const QString& file) {
    // A path as the views carry it, or a file URL: either names the file's bytes.
    const std::string bytes = QtPath::bytes(file);
    const QString path = QtPath::text(bytes);
    const std::uint64_t generation = ++generation_;
    urls_ = {QtPath::url(bytes)};
    preview_ = QuickLookPreview{};
    preview_.path = path;
    // For "/a/b.txt" the last slash is at 2, giving "b.txt". With no slash, npos + 1 wraps to 0
    // and the whole text is the name.
    preview_.name = QString::fromStdString(bytes.substr(bytes.rfind('/') + 1));
    loading_ = true;
    shown_ = true;
    ++raises_;
    Q_EMIT changed();
    // The worker gets copies of the path and the thumbnail folder, so it touches no members while
    // the controller moves on.
    runDetached(
        pool_, this, [path, thumbnails = thumbnails_] { return QuickLookPreview::read(path, thumbnails); },
        [this, generation](DetachedResult<QuickLookPreview> result) {
            // If A is shown as generation 1 and B as 2, A's result finds 2 here and is discarded,
            // even when it arrives last.
            if (generation != generation_) return;
            loading_ = false;
            // A failed read keeps the path and name set in show().
            if (result) preview_ = std::move(*result);
            Q_EMIT changed();
        });
}

std::optional<QUrl> QuickLookController::previewItemAt(int index) const {
    if (index < 0 || index >= urls_.size()) return std::nullopt;
    return urls_[index];
}

void QuickLookController::close() {
    if (!shown_) return;
    // Makes a read still in flight stale, so it can't refill the preview cleared below.
    ++generation_;
    shown_ = false;
    loading_ = false;
    preview_ = QuickLookPreview{};
    Q_EMIT changed();
}

}  // namespace velmora
