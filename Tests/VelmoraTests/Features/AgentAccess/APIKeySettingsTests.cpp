// The user's API key over a recording store and a temporary defaults file:
// pasted text cleaned (a leading blank and a trailing line break, quotes, a
// typographic dash, a no-break space), nothing to keep storing nothing, a
// subscription token and a short key refused with their sentences, 40
// characters stored; saving over a key keeps one item; removing switches off
// in the defaults file and succeeds twice; a stored token; the switch on
// with no key; a failing store changing no flag. And the private file store:
// created 0600 in a 0700 folder, a link in its place, another owner's file or
// one others may read refused and never read.
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// One item in memory; every call recorded; failing on request.
class RecordingStore final : public SecretStore {
public:
    Read read() const override {
        ++reads;
        if (failWith) return Failure{*failWith};
        return item;
    }
    std::optional<Failure> write(const std::string& secret) const override {
        writes.push_back(secret);
        if (failWith) return Failure{*failWith};
        item = secret;
        return std::nullopt;
    }
    std::optional<Failure> remove() const override {
        ++removes;
        if (failWith) return Failure{*failWith};
        item.reset();
        return std::nullopt;
    }
    std::string placeName() const override { return "In memory"; }

    mutable std::optional<std::string> item;
    mutable std::vector<std::string> writes;
    mutable int reads = 0;
    mutable int removes = 0;
    std::optional<int> failWith;
};

// "sk-ant-" and then `count` more characters.
std::string keyOf(std::size_t count) {
    return "sk-ant-" + std::string(count, 'a');
}

struct KeyWorld {
    TempDefaults files;
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::unique_ptr<APIKeySettings> make() {
        return std::make_unique<APIKeySettings>(files.defaults(), store);
    }
};

}  // namespace

class APIKeySettingsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theKeyFormatSentenceNamesTheWholeRule() {
        QCOMPARE(APIKeySettings::keyFormatSentence(),
                 std::string("That does not look like an Anthropic API key. It starts with sk-ant- and has at "
                             "least 40 characters."));
    }

    void pastedText() {
        struct Case {
            const char* name;
            std::string pasted;
            std::string stored;  // empty: nothing stored
            std::string sentence;
        };
        const std::string key = keyOf(33);
        const std::vector<Case> cases{
            {"blank and line break", " " + key + "\n", key, ""},
            {"quotes", "\"" + key + "\"", key, ""},
            {"typographic dash dropped", "sk-\u2013ant-" + std::string(33, 'a'), key, ""},
            {"no-break space", "sk-ant-\u00a0" + std::string(33, 'a'), key, ""},
            {"only white space", " \n\t ", "", ""},
            {"subscription token", "sk-ant-oat01-" + std::string(40, 'b'), "",
             APIKeySettings::subscriptionTokenSentence()},
            {"39 characters", keyOf(32), "", APIKeySettings::keyFormatSentence()},
            {"not a key", "xx-" + std::string(50, 'c'), "", APIKeySettings::keyFormatSentence()},
        };
        for (const auto& each : cases) {
            KeyWorld world;
            auto settings = world.make();
            const auto error = settings->save(each.pasted);
            QVERIFY2(error.value_or("") == each.sentence, each.name);
            if (each.stored.empty()) {
                QVERIFY2(world.store->writes.empty(), each.name);
                QVERIFY2(!settings->hasKey(), each.name);
            } else {
                QVERIFY2(world.store->writes == std::vector<std::string>{each.stored}, each.name);
                QVERIFY2(settings->hasKey(), each.name);
                QVERIFY2(settings->key() == each.stored, each.name);
            }
            QVERIFY2(!settings->enabled(), each.name);  // a save never switches on
        }
    }

    // The keyring is asked only when something needs the key or what is
    // stored: made, or asked whether answers may use the key while the
    // switch is off, the settings read nothing (the desktop's keyring is not
    // started for a user who never set a key); the first question about the
    // stored key reads it once, the key itself is read afresh each time.
    void theStoreIsReadOnlyWhenTheKeyIsNeeded() {
        KeyWorld world;
        world.store->item = keyOf(40);
        auto settings = world.make();
        QCOMPARE(world.store->reads, 0);
        QVERIFY(!(settings->enabled() && settings->hasKey()));
        QCOMPARE(world.store->reads, 0);
        QVERIFY(settings->hasKey());
        QVERIFY(!settings->storedSubscriptionToken());
        QVERIFY(settings->hasKey());
        QCOMPARE(world.store->reads, 1);
        QCOMPARE(settings->key(), std::optional(keyOf(40)));
        QCOMPARE(world.store->reads, 2);
        // A save knows what is stored without reading it back.
        auto saving = world.make();
        QVERIFY(!saving->save(keyOf(41)));
        QVERIFY(saving->hasKey());
        QCOMPARE(world.store->reads, 2);
        // Switched on, answers need the key: the store is read when asked.
        world.files.defaults().set(APIKeySettings::enabledKey, true);
        auto on = world.make();
        QCOMPARE(world.store->reads, 2);
        QVERIFY(on->enabled() && on->hasKey());
        QCOMPARE(world.store->reads, 3);
    }

    void savingRemovingAndTheSwitch() {
        KeyWorld world;
        auto settings = world.make();
        QVERIFY(!settings->save(keyOf(33)));
        QVERIFY(!settings->save(keyOf(40)));
        QCOMPARE(world.store->item, std::optional(keyOf(40)));  // one item, replaced
        settings->setEnabled(true);
        QVERIFY(world.files.defaults().flag(APIKeySettings::enabledKey));

        QVERIFY(!settings->removeKey());
        QVERIFY(!settings->hasKey());
        QVERIFY(!settings->enabled());
        QVERIFY(!settings->key());
        QVERIFY(world.files.defaults().contains(APIKeySettings::enabledKey));
        QVERIFY(!world.files.defaults().flag(APIKeySettings::enabledKey));
        QVERIFY(!settings->removeKey());  // twice is fine

        // On with no key: enabled without a key; a save makes it usable, the switch untouched.
        world.files.defaults().set(APIKeySettings::enabledKey, true);
        auto again = world.make();
        QVERIFY(again->enabled());
        QVERIFY(!again->hasKey());
        QVERIFY(!again->save(keyOf(33)));
        QVERIFY(again->enabled() && again->hasKey());
    }

    void aStoredTokenAndAFailingStore() {
        KeyWorld world;
        world.store->item = "sk-ant-oat01-" + std::string(40, 'd');
        auto settings = world.make();
        QVERIFY(settings->storedSubscriptionToken());
        QVERIFY(!settings->hasKey());
        QVERIFY(!settings->key());
        QVERIFY(!settings->save(keyOf(33)));
        QVERIFY(!settings->storedSubscriptionToken());
        QVERIFY(settings->hasKey());

        // A failing store: its sentence, no flag changed.
        settings->setEnabled(true);
        world.store->failWith = -2;
        QSignalSpy changes(settings.get(), &APIKeySettings::changed);
        const std::string locked = APIKeySettings::storeFailureSentence(-2);
        QCOMPARE(settings->save(keyOf(34)).value_or(""), locked);
        QCOMPARE(settings->removeKey().value_or(""), locked);
        QVERIFY(settings->hasKey() && settings->enabled());
        QVERIFY(changes.isEmpty());
        QVERIFY(!settings->key());  // a read that fails is no key
        // Made over a store that cannot be read: no key, nothing changed in it.
        auto unreadable = world.make();
        QVERIFY(!unreadable->hasKey());
        QCOMPARE(world.store->writes.size(), std::size_t(2));
    }

    void thePrivateFile() {
        TempDir dir;
        // The data folder itself does not exist yet (a new account).
        const fs::path file = dir.path() / "home/.local/share/velmora/secrets";
        const auto store = SecretStore::file(file.string());
        QVERIFY(std::get<std::optional<std::string>>(store->read()) == std::nullopt);
        QVERIFY(!store->write("sk-ant-secret"));
        struct stat info {};
        QCOMPARE(::stat(file.c_str(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(::stat(file.parent_path().c_str(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(std::get<std::optional<std::string>>(store->read()),
                 std::optional<std::string>("sk-ant-secret"));
        QCOMPARE(store->placeName(), std::string("In a private file"));

        // Others may read it: refused, never read.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
        QCOMPARE(std::get<SecretStore::Failure>(store->read()).code, EACCES);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        // Another user's file (as root the test hands it to nobody).
        if (::geteuid() == 0) {
            QCOMPARE(::chown(file.c_str(), 65534, 65534), 0);
            QCOMPARE(std::get<SecretStore::Failure>(store->read()).code, EACCES);
            QCOMPARE(::chown(file.c_str(), 0, 0), 0);
        }
        // A link in its place: neither followed for reading nor replaced by a write.
        const fs::path elsewhere = dir.path() / "elsewhere";
        writeFile(elsewhere, "sk-ant-other");
        fs::remove(file);
        fs::create_symlink(elsewhere, file);
        QCOMPARE(std::get<SecretStore::Failure>(store->read()).code, ELOOP);
        QCOMPARE(store->write("sk-ant-new")->code, ELOOP);
        QCOMPARE(readFile(elsewhere), std::string("sk-ant-other"));
        QVERIFY(fs::is_symlink(file));
        // Removing deletes the link itself, not what it names; none left is no failure.
        QVERIFY(!store->remove());
        QVERIFY(fs::exists(elsewhere));
        QVERIFY(!store->remove());
    }

    // Removing a stored subscription token clears its notice with it.
    void removingAStoredToken() {
        KeyWorld world;
        world.store->item = "sk-ant-oat01-" + std::string(40, 'd');
        auto settings = world.make();
        QVERIFY(settings->storedSubscriptionToken());
        QVERIFY(!settings->removeKey());
        QVERIFY(!settings->storedSubscriptionToken());
        QVERIFY(!world.store->item);
    }

    // Each failure says what is wrong and what to do, never a bare number.
    void theFailureSentences() {
        struct Case {
            int code;
            const char* sentence;
        };
        for (const Case& each : {
                 Case{-2, "The keyring is locked: unlock it in your desktop's password manager, then try again."},
                 Case{-3, "The keyring has no default collection: create or unlock one in your desktop's password "
                          "manager, then try again."},
                 Case{-4, "The keyring service did not start: start your desktop's keyring, then try again."},
                 Case{-1, "The keyring refused the key: check your desktop's keyring, then try again."},
                 Case{EACCES, "Could not use the private file that holds the key: Permission denied."},
                 Case{ELOOP, "Could not use the private file that holds the key: Too many levels of symbolic links."},
             }) {
            QCOMPARE(APIKeySettings::storeFailureSentence(each.code), std::string(each.sentence));
        }
    }

    // The keyring while it answers, else the file: reading falls back to the
    // file only when the keyring holds nothing; a keyring save and every
    // removal delete the file; a keyring failure is never hidden by the file,
    // unless it says that no keyring answers at all.
    void theKeyringFirst() {
        struct Case {
            const char* name;
            bool available;
            std::optional<std::string> inKeyring, inFile;
            std::optional<int> keyringFails;
            std::string read;  // "text", "none" or "failure"
            std::string readText;
            std::string place;
        };
        const std::vector<Case> cases{
            {"keyring holds it", true, "k", "f", {}, "text", "k", "In the keyring"},
            {"keyring empty, file holds it", true, {}, "f", {}, "text", "f", "In a private file"},
            {"both empty", true, {}, {}, {}, "none", "", "In the keyring"},
            {"no keyring", false, "k", "f", {}, "text", "f", "In a private file"},
            {"no keyring, nothing", false, {}, {}, {}, "none", "", "In a private file"},
            {"keyring locked", true, {}, "f", -2, "failure", "", "In a private file"},
            {"keyring without a default collection", true, {}, "f", -3, "failure", "", "In a private file"},
            {"keyring service that does not start", true, {}, "f", -4, "text", "f", "In a private file"},
        };
        for (const auto& each : cases) {
            auto keyring = std::make_shared<RecordingStore>();
            auto file = std::make_shared<RecordingStore>();
            keyring->item = each.inKeyring;
            keyring->failWith = each.keyringFails;
            file->item = each.inFile;
            bool available = each.available;
            struct Named final : SecretStore {
                std::shared_ptr<RecordingStore> inner;
                std::string words;
                Read read() const override { return inner->read(); }
                std::optional<Failure> write(const std::string& s) const override { return inner->write(s); }
                std::optional<Failure> remove() const override { return inner->remove(); }
                std::string placeName() const override { return words; }
            };
            auto named = [](std::shared_ptr<RecordingStore> inner, std::string words) {
                auto store = std::make_shared<Named>();
                store->inner = std::move(inner);
                store->words = std::move(words);
                return store;
            };
            const auto store = SecretStore::keyringFirst(named(keyring, "In the keyring"),
                                                         [&available] { return available; },
                                                         named(file, "In a private file"));
            const auto read = store->read();
            if (each.read == "failure") {
                QVERIFY2(std::get<SecretStore::Failure>(read).code == *each.keyringFails, each.name);
            } else {
                const auto text = std::get<std::optional<std::string>>(read);
                QVERIFY2(text.value_or("") == each.readText && text.has_value() == (each.read == "text"), each.name);
            }
            QVERIFY2(store->placeName() == each.place, each.name);

            const auto wrote = store->write("new");
            // Only a keyring that is not there at all leaves the key to the file.
            const bool inKeyring = each.available && each.keyringFails != SecretStore::unreachableCode;
            if (each.keyringFails && inKeyring) {
                QVERIFY2(wrote && wrote->code == *each.keyringFails, each.name);
                QVERIFY2(file->item == each.inFile, each.name);  // the file is left alone
                QVERIFY2(store->remove().has_value(), each.name);
                QVERIFY2(file->item == each.inFile, each.name);
                continue;
            }
            QVERIFY2(!wrote, each.name);
            if (inKeyring) {
                QVERIFY2(keyring->item == std::optional<std::string>("new") && !file->item, each.name);
            } else {
                QVERIFY2(file->item == std::optional<std::string>("new") && keyring->item == each.inKeyring,
                         each.name);
            }
            file->item = "left";
            QVERIFY2(!store->remove(), each.name);
            QVERIFY2(!file->item, each.name);
            QVERIFY2(!inKeyring || !keyring->item, each.name);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("APIKeySettings", velmora::test::APIKeySettingsTests)
#include "APIKeySettingsTests.moc"
