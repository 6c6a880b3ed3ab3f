// Where the user's Anthropic API key is kept: one item, read, written and
// removed without ever asking the user anything (a store that would need a
// prompt fails instead). Each call answers with the stored text, or a
// failure number: the keyring's own (negative, SecretServiceStore) or the
// file's errno (positive).
//
// On Linux the system store is the Secret Service (the keyring) while the
// session bus has one that answers, else the private file
// $XDG_DATA_HOME/velmora/secrets (0600 in a 0700 folder, written atomically,
// opened without following a link, and refused when another user owns it or
// its group or others may read it; failures give the failing call's errno,
// EACCES for such a file). A keyring that answers but is locked, or has no
// default collection, is a failure: the key never goes to the file behind
// the back of a keyring the user has.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

class SecretStore {
public:
    struct Failure {
        int code = -1;
        bool operator==(const Failure&) const = default;
    };
    // A keyring store's failure that means no keyring answers at all (its
    // service could not be started or reached): the file takes its place.
    static constexpr int unreachableCode = -4;
    // The stored text (none when nothing is stored), or why it could not be read.
    using Read = std::variant<std::optional<std::string>, Failure>;

    virtual ~SecretStore() = default;
    virtual Read read() const = 0;
    virtual std::optional<Failure> write(const std::string& secret) const = 0;
    // Nothing stored is no failure.
    virtual std::optional<Failure> remove() const = 0;
    // The pill's words for where the key is: "In the keyring", "In a private file".
    virtual std::string placeName() const = 0;

    // The private file at `path`.
    static std::shared_ptr<const SecretStore> file(std::string path);
    // `keyring` while `keyringAvailable` says so and it does not fail as
    // unreachable, else `file`: reading takes the keyring's item, else the
    // file's; a keyring save and every removal delete the file.
    static std::shared_ptr<const SecretStore> keyringFirst(std::shared_ptr<const SecretStore> keyring,
                                                           std::function<bool()> keyringAvailable,
                                                           std::shared_ptr<const SecretStore> file);
    // This system's store: the Secret Service's item (service = the app id, account
    // "anthropic-api-key"), else the file under $XDG_DATA_HOME of the process's home.
    static std::shared_ptr<const SecretStore> system();
};

}  // namespace velmora
