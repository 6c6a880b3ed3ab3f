// The update views' texts.
#include "Services/Update/UpdateTexts.hpp"

#include <chrono>
#include <optional>

#include "Model/L10n.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "State/AppVersionNote.hpp"
#include "Update/AppUpdateCopy.hpp"

namespace velmora {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// Counts from the epoch, so the time zone the QDateTime carries does not shift the result.
Date dateOf(const QDateTime& time) {
    return Date{std::chrono::milliseconds{time.toMSecsSinceEpoch()}};
}

}  // namespace

QString UpdateTexts::version() const {
    return text(AppVersionNote::version());
}

// An unknown name becomes idle. The second argument lands in one field at most: "failed" puts it
// in the message, a phase that needs attention puts it in the version, and for the others it is
// dropped.
AppUpdatePhase UpdateTexts::phase(const QString& name, const QString& version) {
    AppUpdatePhase phase;
    phase.kind = UpdaterController::kind(name).value_or(AppUpdatePhase::Kind::idle);
    if (phase.kind == AppUpdatePhase::Kind::failed) {
        phase.message = version.toStdString();
    } else if (phase.needsAttention()) {
        phase.version = version.toStdString();
    }
    return phase;
}

QString UpdateTexts::bannerTitle(const QString& phase, const QString& version, bool isShort) const {
    // The method is qualified because the parameter named phase hides it. A phase without a title
    // gives an empty string.
    return text(AppUpdateCopy::bannerTitle(UpdateTexts::phase(phase, version), isShort).value_or(std::string()));
}

QString UpdateTexts::bannerAction(const QString& phase) const {
    // No version is passed on, so the label depends on the phase's name alone.
    return text(AppUpdateCopy::bannerAction(UpdateTexts::phase(phase, {})).value_or(std::string()));
}

QString UpdateTexts::bannerHelp(const QString& phase) const {
    // Two phases have a tooltip; the others, unknown names included, fall through to an empty
    // string.
    const auto kind = UpdateTexts::phase(phase, {}).kind;
    if (kind == AppUpdatePhase::Kind::available) return text(L10n::tr("Shows the update and installs it"));
    if (kind == AppUpdatePhase::Kind::ready) {
        return text(L10n::tr("Restarts Velmora and installs the update. It also installs by itself when you quit."));
    }
    return {};
}

QString UpdateTexts::status(const QString& phase, const QString& version, bool available) const {
    return text(AppUpdateCopy::status(UpdateTexts::phase(phase, version), available));
}

QString UpdateTexts::detail(const QString& version, const QDateTime& lastCheck, bool available,
                            const QDateTime& now) const {
    // The placeholder is replaced after the translation, so a translated text may put the version
    // wherever its grammar needs it.
    const QString line = text(L10n::tr("Version %@")).replace(QStringLiteral("%@"), version);
    // The version stands alone when the build cannot update itself, when there has been no check
    // (an invalid time), or when lastChecked has no text for the two times.
    if (!available || !lastCheck.isValid()) return line;
    const auto checked = AppUpdateCopy::lastChecked(dateOf(lastCheck), dateOf(now));
    if (!checked) return line;
    return line + QStringLiteral(" · ") + text(*checked);
}

QString UpdateTexts::subtitle(bool available) const {
    return text(available ? L10n::tr("Velmora keeps itself up to date") : L10n::tr("Updated by your package manager"));
}

QString UpdateTexts::info(bool available) const {
    if (!available) return text(L10n::tr("This build is updated by your system's package manager, not by Velmora."));
    // The words are adapted before the translation, so the sentence looked up is the adapted one.
    // A translation has to be keyed by that wording. The two paragraphs are looked up separately
    // and joined by a blank line.
    return text(
        L10n::tr(words_->adapt("Velmora checks for a new version every time it opens and about once an hour "
                               "while it runs.")) +
        "\n\n" +
        L10n::tr(words_->adapt("With automatic installs on, a new version downloads in the background. It "
                               "installs when you press Restart, when you quit, or by itself while Velmora "
                               "sits in the menu bar with no window open and no scan or cleanup running.")));
}

QString UpdateTexts::automaticHelp() const {
    // Adapted first and translated second, as in info().
    return text(
        L10n::tr(words_->adapt("Downloads a new version in the background and installs it when you quit, or "
                               "while Velmora sits in the menu bar with nothing running. Off: Velmora asks "
                               "before it downloads.")));
}

}  // namespace velmora
