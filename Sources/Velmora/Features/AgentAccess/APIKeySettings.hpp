// The user's own Anthropic API key: whether the user switched it on
// (`enabled`, kept in the defaults file under "velmora.ai.apiKey.enabled"),
// whether a usable key is stored (`hasKey`), and whether a Claude
// subscription token sits where the key should be (`storedSubscriptionToken`).
// `save` cleans the pasted text, refuses a subscription token or a value
// that is not an API key with a sentence, and stores the key without
// touching the switch; `removeKey` deletes it and switches off; `key()` reads
// the store afresh at every call. The store (the desktop's keyring) is asked
// only when something needs it: what is stored is read at the first
// question about it, never at creation, so views that check the switch first
// start no keyring for a user who never set a key. A failing store leaves
// every flag as it was. The key never reaches QML, a log, the defaults file
// or an error text. GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "Model/PlatformWords.hpp"
#include "Platform/SecretStore.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class APIKeySettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool hasKey READ hasKey NOTIFY changed)
    Q_PROPERTY(bool storedSubscriptionToken READ storedSubscriptionToken NOTIFY changed)

public:
    using KeyReader = std::function<std::optional<std::string>()>;
    static constexpr std::string_view enabledKey = "velmora.ai.apiKey.enabled";
    static constexpr std::size_t shortestKey = 40;

    // Nothing stored and nothing kept (tests set the flags).
    explicit APIKeySettings(QObject* parent = nullptr);
    // Over this defaults file and this store; the flags read from them now.
    APIKeySettings(UserDefaults defaults, std::shared_ptr<const SecretStore> store,
                   QObject* parent = nullptr);
    static APIKeySettings& shared();

    bool enabled() const { return enabled_; }
    // Read from the store at the first call.
    bool hasKey() const;
    bool storedSubscriptionToken() const;
    // The stored key, cleaned; none when it cannot be read, none is stored, or it is a subscription token.
    std::optional<std::string> key() const;

    // Written to the defaults file at every call.
    void setEnabled(bool enabled);
    // Stores the pasted key; the sentence of a refusal or a store failure, none on success
    // (also for a text with nothing to keep, which stores nothing).
    std::optional<std::string> save(const std::string& pasted);
    // Deletes the key and switches off; the failure's sentence.
    std::optional<std::string> removeKey();
    // Where the key is, for its pill: "In the keyring" or "In a private file"; empty without a store.
    std::string placeName() const;

    // Tests without a store set the flags and the reader.
    void setHasKey(bool hasKey);
    void setKeyReader(KeyReader reader) { reader_ = std::move(reader); }

    static std::string subscriptionTokenSentence();
    static std::string keyFormatSentence();
    // What a store's failure means and what to do about it: the keyring's
    // own failures by their number, the private file's by its errno.
    static std::string storeFailureSentence(int code);

Q_SIGNALS:
    void changed();

private:
    void setFlags(bool hasKey, bool token);
    // What the store holds, read once.
    void readFlags() const;

    std::optional<UserDefaults> defaults_;
    std::shared_ptr<const SecretStore> store_;
    bool enabled_ = false;
    mutable bool flagsRead_ = false;
    mutable bool hasKey_ = false;
    mutable bool storedSubscriptionToken_ = false;
    KeyReader reader_;
};

}  // namespace velmora
