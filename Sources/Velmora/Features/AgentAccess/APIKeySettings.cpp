/*
 * Keeps cached flags about the secret store's content in step with it, and checks pasted text
 * before it is written there. Stored and pasted text go through the same cleaning and token test,
 * so both are judged alike. The flags are filled once, on demand, while key() goes past them to
 * the store. Saving and removing change the store first and the flags only after it succeeds, so
 * an early return leaves them as they were. Defaults and store may both be absent, which is why
 * the methods test for them.
 */
#include "Features/AgentAccess/APIKeySettings.hpp"

#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Messages/AnthropicAsk.hpp"
#include "Model/L10n.hpp"
#include "Platform/SecretServiceStore.hpp"

namespace velmora {

namespace {

// The stored text, none when nothing usable can be read.
std::optional<std::string> storedText(const SecretStore& store) {
    const auto read = store.read();
    // The read gives either an optional text or a failure; a failure and an empty store both come
    // out as none.
    if (const auto* text = std::get_if<std::optional<std::string>>(&read)) return *text;
    return std::nullopt;
}

}  // namespace

APIKeySettings::APIKeySettings(QObject* parent) : QObject(parent) {}

APIKeySettings::APIKeySettings(UserDefaults defaults, std::shared_ptr<const SecretStore> store,
                               QObject* parent)
    : QObject(parent), defaults_(std::move(defaults)), store_(std::move(store)) {
    // Assigned directly, without changed(): nothing can be connected during construction. The
    // store is not read here.
    enabled_ = defaults_->flag(enabledKey);
}

void APIKeySettings::readFlags() const {
    if (flagsRead_) return;
    // Set before the read, so a failed read is not repeated at each question; the flags then stay
    // false until setFlags runs.
    flagsRead_ = true;
    if (!store_) return;
    // A store that cannot be read counts as holding nothing; the item is left as it is.
    if (const auto stored = storedText(*store_)) {
        const std::string cleaned = AnthropicAsk::cleanKey(*stored);
        storedSubscriptionToken_ = AnthropicAsk::isSubscriptionToken(cleaned);
        // A token counts as no key, so this read never leaves both flags true.
        hasKey_ = !cleaned.empty() && !storedSubscriptionToken_;
    }
}

bool APIKeySettings::hasKey() const {
    readFlags();
    return hasKey_;
}

bool APIKeySettings::storedSubscriptionToken() const {
    readFlags();
    return storedSubscriptionToken_;
}

APIKeySettings& APIKeySettings::shared() {
    // Never deleted, so the reference stays valid even while other statics are destroyed at exit.
    static APIKeySettings* settings = new APIKeySettings(UserDefaults::standard(), SecretStore::system());
    return *settings;
}

std::optional<std::string> APIKeySettings::key() const {
    // A set reader replaces the store completely, and its answer is neither cleaned nor checked.
    if (reader_) return reader_();
    if (!store_) return std::nullopt;
    const auto stored = storedText(*store_);
    if (!stored) return std::nullopt;
    std::string cleaned = AnthropicAsk::cleanKey(*stored);
    if (cleaned.empty() || AnthropicAsk::isSubscriptionToken(cleaned)) return std::nullopt;
    return cleaned;
}

void APIKeySettings::setEnabled(bool enabled) {
    if (defaults_) {
        try {
            defaults_->set(enabledKey, enabled);
        } catch (const std::exception&) {
            // An unreadable defaults file is left as it is; the switch still follows the user.
        }
    }
    // Tested after the write, so the file is written even when the value is unchanged, but
    // changed() is emitted only for a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Q_EMIT changed();
}

void APIKeySettings::setHasKey(bool hasKey) {
    // Asking for the token flag first reads the store if that has not happened yet, so setFlags
    // compares against real values.
    setFlags(hasKey, storedSubscriptionToken());
}

void APIKeySettings::setFlags(bool hasKey, bool token) {
    // Before the first read, false is only a default and not an answer, so the signal goes out
    // even if the values match: removeKey() on a fresh object still emits changed().
    const bool known = flagsRead_;
    // Keeps a later readFlags() from overwriting the values set here.
    flagsRead_ = true;
    if (known && hasKey_ == hasKey && storedSubscriptionToken_ == token) return;
    hasKey_ = hasKey;
    storedSubscriptionToken_ = token;
    Q_EMIT changed();
}

std::optional<std::string> APIKeySettings::save(const std::string& pasted) {
    const std::string cleaned = AnthropicAsk::cleanKey(pasted);
    if (cleaned.empty()) return std::nullopt;
    // First: every token also begins with the key prefix.
    if (AnthropicAsk::isSubscriptionToken(cleaned)) return subscriptionTokenSentence();
    // The length is that of the cleaned text: 39 characters are refused, 40 pass.
    if (!cleaned.starts_with(AnthropicAsk::keyPrefix) || cleaned.size() < shortestKey)
        return keyFormatSentence();
    if (!store_) return storeFailureSentence(-1);
    // The cleaned text is stored, not the pasted one.
    if (const auto failure = store_->write(cleaned)) return storeFailureSentence(failure->code);
    setFlags(true, false);
    return std::nullopt;
}

std::optional<std::string> APIKeySettings::removeKey() {
    if (store_) {
        // Returning here keeps the switch and the flags, since the item may still be stored.
        if (const auto failure = store_->remove()) return storeFailureSentence(failure->code);
    }
    // The item is gone, a subscription token stored in its place too.
    setFlags(false, false);
    // Comes after setFlags, and each can emit changed(), so a listener may briefly see no key
    // while the switch is still on.
    setEnabled(false);
    return std::nullopt;
}

std::string APIKeySettings::placeName() const {
    return store_ ? store_->placeName() : std::string();
}

std::string APIKeySettings::subscriptionTokenSentence() {
    return "That is a Claude subscription token from claude setup-token, which only Claude Code may use. "
           "Create an API key at console.anthropic.com, or use the hand-off button to ask in Claude instead.";
}

std::string APIKeySettings::keyFormatSentence() {
    // Built from the same constants save() checks, so the sentence follows a change to either.
    return fmt::format("That does not look like an Anthropic API key. It starts with {} and has at least {} "
                       "characters.",
                       AnthropicAsk::keyPrefix, shortestKey);
}

std::string APIKeySettings::storeFailureSentence(int code) {
    // Keyring codes and errno values share one int; the keyring's are matched first, and any other
    // number is taken as an errno.
    switch (code) {
        case SecretServiceStore::lockedCode:
            return L10n::tr("The keyring is locked: unlock it in your desktop's password manager, then try again.");
        case SecretServiceStore::noCollectionCode:
            return L10n::tr("The keyring has no default collection: create or unlock one in your desktop's "
                            "password manager, then try again.");
        case SecretServiceStore::unreachableCode:
            return L10n::tr("The keyring service did not start: start your desktop's keyring, then try again.");
        case SecretServiceStore::otherCode:
            return L10n::tr("The keyring refused the key: check your desktop's keyring, then try again.");
        default:
            break;
    }
    // The private file's errno.
    return fmt::format(fmt::runtime(L10n::tr("Could not use the private file that holds the key: {}.")),
                       std::strerror(code));
}

}  // namespace velmora
