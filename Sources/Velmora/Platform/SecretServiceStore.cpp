/*
 * Keeps one secret in the desktop's Secret Service through libsecret, found by its service and
 * account attributes. Reading, writing and removing each connect anew, then search for the items
 * or fetch the default collection, and turn a GError into one of the store's failure codes. Locked
 * items and collections are reported as a failure and no unlocking is requested. The small
 * deleters and ItemList hold what GLib hands over, so that early returns release it. isAvailable
 * goes to the bus directly and does not connect to the service.
 */
#include "Platform/SecretServiceStore.hpp"

#include <libsecret/secret.h>

#include <memory>
#include <utility>

#include "Model/PlatformWords.hpp"

namespace velmora {

namespace {

// The bus calls that only ask whether the service is there are kept short.
constexpr int probeTimeoutMs = 2000;
constexpr const char* serviceName = "org.freedesktop.secrets";

// Matches items by their two attributes whatever schema stored them.
const SecretSchema* schema() {
    // The attribute list ends at the entry with the null name. The value is static because callers
    // receive a pointer to it.
    static const SecretSchema value = {
        "org.freedesktop.Secret.Generic",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &value;
}

// g_error_free does not accept null; unique_ptr calls its deleter only for a pointer that is set.
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, GErrorFree>;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Takes over a reference the caller already owns and adds none, so it fits only results that GLib
// hands over in full.
template <typename T>
using Ref = std::unique_ptr<T, GObjectUnref>;

struct HashUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

// Owns the found items (moved, never copied).
struct ItemList {
    GList* items = nullptr;
    ItemList() = default;
    // Leaves the source empty, so that a list moved out of search's result is freed once.
    ItemList(ItemList&& other) noexcept : items(std::exchange(other.items, nullptr)) {}
    ItemList& operator=(ItemList&&) = delete;
    ItemList(const ItemList&) = delete;
    // Frees the list's nodes and drops one reference on each item. A null list, meaning no match,
    // needs nothing.
    ~ItemList() { g_list_free_full(items, g_object_unref); }
};

struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

// The bus's answers for a service that is not there or could not be started.
bool unreachable(const GError* error) {
    // GLib error codes have meaning only within their domain; the same number in another domain is
    // a different error.
    if (error->domain != G_DBUS_ERROR) return false;
    switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FORK_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SETUP_FAILED:
        case G_DBUS_ERROR_SPAWN_CONFIG_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_PERMISSIONS_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_SPAWN_NO_MEMORY:
            return true;
        default:
            return false;
    }
}

// Checks the domain before the code for each group. A null error, or one that no group knows,
// becomes otherCode.
int codeOf(const GError* error) {
    if (error != nullptr && error->domain == SECRET_ERROR) {
        if (error->code == SECRET_ERROR_IS_LOCKED) return SecretServiceStore::lockedCode;
        if (error->code == SECRET_ERROR_NO_SUCH_OBJECT) return SecretServiceStore::noCollectionCode;
    }
    if (error != nullptr && unreachable(error)) return SecretServiceStore::unreachableCode;
    return SecretServiceStore::otherCode;
}

// Takes ownership of the error and frees it after the code is read, so callers must not use or
// free it afterwards.
SecretStore::Failure failureOf(GError* raw) {
    const Error error(raw);
    return SecretStore::Failure{codeOf(error.get())};
}

// The table frees its keys and values with g_free, which is why even the literal names are copied
// with g_strdup.
std::unique_ptr<GHashTable, HashUnref> attributes(const std::string& service, const std::string& account) {
    std::unique_ptr<GHashTable, HashUnref> table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    g_hash_table_insert(table.get(), g_strdup("service"), g_strdup(service.c_str()));
    g_hash_table_insert(table.get(), g_strdup("account"), g_strdup(account.c_str()));
    return table;
}

// The service, or the failure; never one that may prompt.
std::variant<Ref<SecretService>, SecretStore::Failure> connect() {
    GError* error = nullptr;
    // SECRET_SERVICE_NONE asks for neither a session nor the collections to be loaded up front.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (service == nullptr) return failureOf(error);
    return Ref<SecretService>(service);
}

// Every matching item, locked ones included, with the secrets of the unlocked ones loaded.
std::variant<ItemList, SecretStore::Failure> search(SecretService* service, const std::string& name,
                                                     const std::string& account) {
    GError* error = nullptr;
    const auto table = attributes(name, account);
    ItemList found;
    // Without SECRET_SEARCH_ALL just one match would come back, and without
    // SECRET_SEARCH_LOAD_SECRETS read() would find no value on the items. SECRET_SEARCH_UNLOCK is
    // left out, so locked items stay locked.
    found.items = secret_service_search_sync(
        service, schema(), table.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    // The error decides, not the list: a null list without an error is the ordinary answer when
    // nothing matches.
    if (error != nullptr) return failureOf(error);
    return found;
}

// Asks the bus itself one question and reads the reply in one of two shapes: a list of names to
// look through when `listed` is set, otherwise a single boolean. A failed or timed-out call counts
// as no. A floating `parameters` is consumed by the call.
bool callAnswersTrue(GDBusConnection* bus, const char* method, GVariant* parameters, bool listed) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, parameters, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, probeTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        g_error_free(error);
        return false;
    }
    bool answer = false;
    if (listed) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* name = nullptr;
        // "&s" borrows each name from the reply, so the reply is released only after the loop.
        while (g_variant_iter_loop(names, "&s", &name)) {
            if (g_strcmp0(name, serviceName) == 0) answer = true;
        }
        g_variant_iter_free(names);
    } else {
        // "b" writes a gboolean, which is as wide as an int; a C++ bool would be too small for it.
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        answer = owned != FALSE;
    }
    g_variant_unref(reply);
    return answer;
}

}  // namespace

SecretServiceStore::SecretServiceStore(std::string service, std::string account, std::string label)
    : service_(std::move(service)), account_(std::move(account)), label_(std::move(label)) {}

// Three outcomes: a failure, an empty optional when no item holds a secret, or the first secret
// that is not empty.
SecretStore::Read SecretServiceStore::read() const {
    auto connected = connect();
    if (auto* failure = std::get_if<Failure>(&connected)) return *failure;
    auto found = search(std::get<Ref<SecretService>>(connected).get(), service_, account_);
    if (auto* failure = std::get_if<Failure>(&found)) return *failure;
    for (GList* at = std::get<ItemList>(found).items; at != nullptr; at = at->next) {
        auto* item = static_cast<SecretItem*>(at->data);
        // Items are judged in order. An unlocked item with a secret followed by a locked one gives
        // the secret, but an empty item followed by a locked one gives lockedCode, since "no
        // secret" could be untrue.
        if (secret_item_get_locked(item)) return Failure{lockedCode};
        // The getter returns a reference of its own, released at the end of each pass.
        const std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
        if (!value) return Failure{otherCode};
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        // An empty secret counts as none, so the search goes on to the next match.
        if (length == 0) continue;
        // Built with the explicit length, so zero bytes inside the secret are kept.
        return std::optional<std::string>(std::string(bytes, length));
    }
    return std::optional<std::string>{};
}

// Stores the secret in the default collection; no value returned means success.
std::optional<SecretStore::Failure> SecretServiceStore::write(const std::string& secret) const {
    auto connected = connect();
    if (auto* failure = std::get_if<Failure>(&connected)) return *failure;
    SecretService* service = std::get<Ref<SecretService>>(connected).get();
    GError* error = nullptr;
    const Ref<SecretCollection> collection(
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    if (error != nullptr) return failureOf(error);
    // Null without an error means that no collection carries the default alias.
    if (!collection) return Failure{noCollectionCode};
    // Creating an item in a locked collection would ask to unlock it.
    if (secret_collection_get_locked(collection.get())) return Failure{lockedCode};
    const auto table = attributes(service_, account_);
    // The size is passed because a length of -1 would make libsecret stop at the first zero byte.
    const std::unique_ptr<SecretValue, ValueUnref> value(
        secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    // SECRET_ITEM_CREATE_REPLACE overwrites an item with the same attributes; without it each
    // write would add another match for read() to walk through.
    const Ref<SecretItem> item(secret_item_create_sync(collection.get(), schema(), table.get(), label_.c_str(),
                                                       value.get(), SECRET_ITEM_CREATE_REPLACE, nullptr, &error));
    if (!item) return failureOf(error);
    return std::nullopt;
}

// Deletes every match, not just the one read() would return. No match at all counts as success.
std::optional<SecretStore::Failure> SecretServiceStore::remove() const {
    auto connected = connect();
    if (auto* failure = std::get_if<Failure>(&connected)) return *failure;
    auto found = search(std::get<Ref<SecretService>>(connected).get(), service_, account_);
    if (auto* failure = std::get_if<Failure>(&found)) return *failure;
    const GList* items = std::get<ItemList>(found).items;
    // All locks are checked before the first deletion, so one locked item among three leaves all
    // three in place.
    for (const GList* at = items; at != nullptr; at = at->next) {
        if (secret_item_get_locked(static_cast<SecretItem*>(at->data))) return Failure{lockedCode};
    }
    for (const GList* at = items; at != nullptr; at = at->next) {
        GError* error = nullptr;
        // A failure here stops the loop, and items deleted in earlier passes stay deleted.
        if (!secret_item_delete_sync(static_cast<SecretItem*>(at->data), nullptr, &error)) return failureOf(error);
    }
    return std::nullopt;
}

std::string SecretServiceStore::placeName() const {
    return PlatformWords::system().adapt("In Keychain");
}

// Tells whether the service is running or could be started, without starting it. No session bus
// means no.
bool SecretServiceStore::isAvailable() {
    GError* error = nullptr;
    GDBusConnection* raw = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (raw == nullptr) {
        g_error_free(error);
        return false;
    }
    const Ref<GDBusConnection> bus(raw);
    // The list of startable names is fetched only when nobody owns the name now. Each question has
    // its own limit, so the two can take up to 2 × 2000 ms.
    return callAnswersTrue(bus.get(), "NameHasOwner", g_variant_new("(s)", serviceName), false) ||
           callAnswersTrue(bus.get(), "ListActivatableNames", nullptr, true);
}

}  // namespace velmora
