/*
 * Turns the stored API key's settings into values for QML, and itself keeps only the last
 * failure's sentence. The key getters read through settings_ and answer false or empty while it is
 * null, so bindings hold before setup is done. The watch_ connection passes a change in the
 * settings on as this object's own changed signal, which makes QML read again. Saving and removing
 * get back an optional sentence: a value means failure and is kept, none means success and clears
 * the old one through reset.
 */
#include "Features/AgentAccess/APIKeySheetModel.hpp"

#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Model/L10n.hpp"

namespace velmora {

namespace {

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

APIKeySheetModel::APIKeySheetModel(QObject* parent) : QObject(parent) {}

void APIKeySheetModel::componentComplete() {
    // QML assigns properties before this call, so settings given in markup win and the shared ones
    // fill in only when none came.
    if (settings_ == nullptr) setSettings(&APIKeySettings::shared());
}

QObject* APIKeySheetModel::settings() const {
    return settings_;
}

void APIKeySheetModel::setSettings(QObject* settings) {
    // Null, or an object of another type, casts to null and detaches the model: the old connection
    // goes and the key getters fall back to false or empty.
    auto* next = qobject_cast<APIKeySettings*>(settings);
    if (next == settings_) return;
    QObject::disconnect(watch_);
    settings_ = next;
    if (settings_ != nullptr)
        watch_ = connect(settings_, &APIKeySettings::changed, this, &APIKeySheetModel::changed);
    Q_EMIT changed();
}

bool APIKeySheetModel::enabled() const {
    return settings_ != nullptr && settings_->enabled();
}

bool APIKeySheetModel::hasKey() const {
    return settings_ != nullptr && settings_->hasKey();
}

bool APIKeySheetModel::showsTokenNotice() const {
    return settings_ != nullptr && settings_->storedSubscriptionToken() && !settings_->hasKey();
}

QString APIKeySheetModel::placeName() const {
    if (settings_ == nullptr || !settings_->hasKey()) return {};
    return QString::fromStdString(settings_->placeName());
}

QString APIKeySheetModel::placeholder() {
    return fromStd(AnthropicAsk::keyPrefix) + QStringLiteral("...");
}

QString APIKeySheetModel::tokenNotice() {
    return QString::fromStdString(
        L10n::tr("The saved value is a Claude subscription token (claude setup-token). Only Claude Code may use "
                 "those, so Velmora never sends it. Paste an API key from console.anthropic.com, or use the "
                 "hand-off button to ask in Claude instead."));
}

QString APIKeySheetModel::modelName() {
    return fromStd(AnthropicAsk::defaultModel);
}

bool APIKeySheetModel::canSave(const QString& draft) {
    for (const QChar c : draft) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return true;
    }
    return false;
}

bool APIKeySheetModel::save(const QString& draft) {
    if (settings_ == nullptr) return false;
    if (const auto sentence = settings_->save(draft.toStdString())) {
        errorText_ = QString::fromStdString(*sentence);
        Q_EMIT changed();
        return false;
    }
    // A success answers the failure before it: its sentence would say the stored key is wrong.
    reset();
    return true;
}

void APIKeySheetModel::removeKey() {
    if (settings_ == nullptr) return;
    if (const auto sentence = settings_->removeKey()) {
        errorText_ = QString::fromStdString(*sentence);
        Q_EMIT changed();
        return;
    }
    reset();
}

void APIKeySheetModel::setSwitch(bool on) {
    if (settings_ == nullptr) return;
    // Turning off needs no key, so only the on case is refused; isOn stays as it was, and the
    // signal just makes QML read it again.
    if (on && !settings_->hasKey()) {
        Q_EMIT changed();  // the switch snaps back
        return;
    }
    settings_->setEnabled(on);
}

void APIKeySheetModel::reset() {
    if (errorText_.isEmpty()) return;
    errorText_.clear();
    Q_EMIT changed();
}

}  // namespace velmora
