// The What's New decision and its record.
#include "Features/WhatsNew/WhatsNewController.hpp"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include <QFile>
#include <QQmlEngine>
#include <QStringDecoder>
#include <QVariantList>

#include <nlohmann/json.hpp>

#include "BuildVersion.hpp"
#include "Update/ReleaseArt.hpp"
#include "Update/WhatsNewPolicy.hpp"

namespace velmora {

namespace {

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

// The notes are parsed once here and never replaced, nor is the version, which is what lets their
// properties be declared CONSTANT. Text that does not parse leaves the controller without notes,
// as if none had been given.
WhatsNewController::WhatsNewController(UserDefaults defaults, std::optional<std::string> version,
                                       const std::optional<std::string>& notesText, Environment environment,
                                       QObject* parent)
    : QObject(parent),
      defaults_(std::move(defaults)),
      version_(nonEmpty(std::move(version))),
      notes_(notesText ? ReleaseNotes::parse(*notesText) : std::nullopt),
      environment_(std::move(environment)) {}

WhatsNewController& WhatsNewController::shared() {
    static auto* controller = [] {
        const auto version = runningVersion();
        return new WhatsNewController(UserDefaults::standard(), version,
                                      version ? loadNotesText(*version) : std::nullopt);
    }();  // lives as long as the process
    return *controller;
}

WhatsNewController* WhatsNewController::create(QQmlEngine*, QJSEngine*) {
    auto* controller = &shared();
    // An engine takes ownership of the singleton that a create function returns unless told
    // otherwise. It would then delete the shared controller on its own destruction and leave
    // shared() with a dangling reference.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

std::optional<std::string> WhatsNewController::runningVersion() {
    return nonEmpty(std::string(BuildVersion::text));
}

std::optional<std::string> WhatsNewController::loadNotesText(const std::string& version, const QString& folder) {
    QFile file(folder + QLatin1Char('/') + QString::fromStdString(version) + QStringLiteral(".md"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() reports no failure itself and may return only part of the file, so the error state
    // is checked before the bytes are used.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    // Stateless makes a character cut off at the end of the bytes an error instead of input kept
    // for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in the conversion to QString, since decode() returns a lazy object.
    // With auto here, hasError() would be asked before anything was decoded.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text.toStdString();
}

WhatsNewController::Environment WhatsNewController::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv() needs, so the name is
        // copied. A variable set to nothing yields an empty string, distinct from none.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

QVariantMap WhatsNewController::notesMap() const {
    if (!notes_) return {};
    QVariantList highlights;
    for (const auto& highlight : notes_->highlights) {
        const auto art = ReleaseArts::rawValue(highlight.art());
        highlights.append(QVariantMap{
            {QStringLiteral("text"), QString::fromStdString(highlight.text)},
            {QStringLiteral("plain"), QString::fromStdString(highlight.plain())},
            {QStringLiteral("art"), QString::fromUtf8(art.data(), static_cast<qsizetype>(art.size()))},
        });
    }
    return {
        {QStringLiteral("title"), QString::fromStdString(notes_->title)},
        {QStringLiteral("highlights"), highlights},
        {QStringLiteral("details"), QString::fromStdString(notes_->details.value_or(std::string()))},
    };
}

void WhatsNewController::setPresented(bool value) {
    if (presented_ == value) return;
    presented_ = value;
    Q_EMIT isPresentedChanged();
}

void WhatsNewController::recordVersion() {
    if (!version_) return;
    try {
        defaults_.set(lastSeenKey, *version_);
    } catch (const std::filesystem::filesystem_error&) {
        // Not recorded: the notes show again at the next launch.
    }
}

void WhatsNewController::checkOnLaunch() {
    // An empty std::function would throw when called, so a controller built without an environment
    // counts as not forced.
    const auto value = environment_ ? environment_(forceVariable) : std::nullopt;
    const bool forced = value && *value == "1";
    std::optional<std::string> lastSeen;
    // A stored value of another type counts as no version seen; asking the JSON value for a string
    // would throw.
    if (const auto stored = defaults_.object(lastSeenKey); stored && stored->is_string()) {
        lastSeen = stored->get<std::string>();
    }
    switch (WhatsNewPolicy::outcome(version_, lastSeen, hasNotes(), forced)) {
    case WhatsNewPolicy::Outcome::show:
        // The flag is set before the card is presented because the signal runs directly connected
        // handlers at once, and one of them may read the flag or call dismiss().
        recordOnDismiss_ = !forced;
        setPresented(true);
        break;
    case WhatsNewPolicy::Outcome::recordOnly:
        recordVersion();
        break;
    case WhatsNewPolicy::Outcome::skip:
        break;
    }
}

void WhatsNewController::present() {
    if (!notes_) return;
    // This also clears a flag left by checkOnLaunch(), so dismiss() records nothing for notes
    // opened on request.
    recordOnDismiss_ = false;
    setPresented(true);
}

void WhatsNewController::dismiss() {
    // Recording comes first because it depends on the flag cleared next. Once cleared, a second
    // dismiss() neither records again nor notifies.
    if (recordOnDismiss_) recordVersion();
    recordOnDismiss_ = false;
    setPresented(false);
}

}  // namespace velmora
