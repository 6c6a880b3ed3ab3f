// The system's secret store for real: each case runs its own session bus
// (with no service folder but its own) and, where the case wants one, a
// gnome-keyring-daemon the bus starts on first use, unlocked with a test
// password from standard input, in a temporary HOME. The store's calls run
// in a probe program under that session: a save is found by secret-tool and
// kept as one item, a locked keyring or no default collection fails at once
// (within 2 s, the probe's start included) with its number and starts no
// prompter, a removal deletes the item; with no Secret Service, or one the bus
// cannot start, the key goes to the private file, which a later keyring
// session still finds and a keyring save deletes.
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Model/ProductConfig.hpp"
#include "PrivateSessionBus.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

const std::string account = "anthropic-api-key";
const std::string keyA = "sk-ant-api03-" + std::string(40, 'a');
const std::string keyB = "sk-ant-api03-" + std::string(40, 'b');

std::string tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromUtf8(name)).toStdString();
}

bool prompterRunning() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (comm && std::getline(comm, name) && name == "gcr-prompter") return true;
    }
    return false;
}

// The store's own answer time as the probe reports it ("answered in <n> ms").
std::optional<std::chrono::milliseconds> answerTime(const std::string& err) {
    const std::string mark = "answered in ";
    const auto at = err.find(mark);
    if (at == std::string::npos) return std::nullopt;
    return std::chrono::milliseconds(std::stoll(err.substr(at + mark.size())));
}

enum class Keyring { none, unlocked, noDefaultCollection, failsToStart };

// A temporary HOME whose sessions come and go; the keyring's files stay in it.
class KeyringHome {
public:
    KeyringHome() {
        fs::create_directories(dir_ / "home");
        fs::create_directories(dir_ / "runtime");
        fs::permissions(dir_ / "runtime", fs::perms::owner_all);
        writeFile(dir_ / "password", "test-password");
    }
    ~KeyringHome() { endSession(); }

    fs::path dataHome() const { return dir_ / "home/.local/share"; }
    fs::path secretsFile() const { return dataHome() / "velmora/secrets"; }

    // Starts a session bus, whose Secret Service (if any) starts on first use.
    void startSession(Keyring keyring) {
        endSession();
        const fs::path services = dir_ / "services";
        fs::remove_all(services);
        fs::create_directories(services);
        if (keyring == Keyring::failsToStart) {
            // Listed on the bus, but its program ends at once without taking the name.
            writeFile(services / "org.freedesktop.secrets.service",
                      "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=" + tool("false") + "\n");
        } else if (keyring != Keyring::none) {
            const bool unlock = keyring == Keyring::unlocked;
            const fs::path script = dir_ / "keyring.sh";
            writeFile(script, "#!/bin/sh\necho $$ > '" + (dir_ / "keyring.pid").string() + "'\nexec '" +
                                  tool("gnome-keyring-daemon") + "' --foreground --components=secrets" +
                                  (unlock ? " --unlock < '" + (dir_ / "password").string() + "'" : " < /dev/null") +
                                  "\n");
            fs::permissions(script, fs::perms::owner_all);
            writeFile(services / "org.freedesktop.secrets.service",
                      "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=" + script.string() + "\n");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& entry : baseEnvironment()) {
            const auto equals = entry.find('=');
            environment.insert(QString::fromStdString(entry.substr(0, equals)),
                               QString::fromStdString(entry.substr(equals + 1)));
        }
        QVERIFY(bus_.start(dir_.path(), dir_ / "runtime", services, environment));
        address_ = bus_.address();
    }

    // Stops the keyring daemon and the bus this object started.
    void endSession() {
        std::ifstream pidFile(dir_ / "keyring.pid");
        pid_t pid = 0;
        if (pidFile >> pid && pid > 0) ::kill(pid, SIGTERM);
        fs::remove(dir_ / "keyring.pid");
        bus_.stop();
        address_.clear();
    }

    // A session with no bus at all.
    void noBus() {
        endSession();
        address_ = "unix:path=" + (dir_ / "runtime/no-bus").string();
    }

    ProgramResult probe(const std::string& command, const std::optional<std::string>& input = std::nullopt) const {
        return runProgram(VELMORA_SECRET_STORE_PROBE, {command}, environment(), input, std::chrono::seconds(30));
    }
    // The probe's one line of answer, as text a failed comparison shows; a
    // probe that ended otherwise than with an answer (a crash, a sanitizer's
    // report) has its end and its standard error shown too.
    QString probeLine(const std::string& command,
                      const std::optional<std::string>& input = std::nullopt) const {
        const ProgramResult result = probe(command, input);
        std::string out = result.out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        const bool answered = (result.exitCode == 0 || result.exitCode == 1) &&
                              result.err.find('\n') + 1 == result.err.size() && answerTime(result.err);
        if (!answered)
            qInfo("probe %s: exit code %d%s, standard error:\n%s", command.c_str(), result.exitCode,
                  result.timedOut ? " (timed out)" : "", result.err.c_str());
        return QString::fromStdString(out);
    }
    ProgramResult run(const std::string& program, const std::vector<std::string>& args) const {
        return runProgram(tool(program.c_str()), args, environment(), std::nullopt, std::chrono::seconds(30));
    }
    // The key as secret-tool finds it; none when it finds nothing.
    std::optional<std::string> lookup() const {
        const auto found = run("secret-tool", {"lookup", "service", ProductConfig::bundleIdentifier(), "account", account});
        if (found.exitCode != 0) return std::nullopt;
        return found.out;
    }
    // How many items carry the key's attributes.
    int itemCount() const {
        const auto found = run("secret-tool", {"search", "--all", "service", ProductConfig::bundleIdentifier(),
                                               "account", account});
        int count = 0;
        for (std::size_t at = 0; (at = found.out.find("[/", at)) != std::string::npos; ++at) ++count;
        for (std::size_t at = 0; (at = found.err.find("[/", at)) != std::string::npos; ++at) ++count;
        return count;
    }
    void lockLogin() const {
        const auto locked = run("gdbus", {"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                                          "/org/freedesktop/secrets", "--method",
                                          "org.freedesktop.Secret.Service.Lock",
                                          "['/org/freedesktop/secrets/collection/login']"});
        QCOMPARE(locked.exitCode, 0);
    }

private:
    std::vector<std::string> baseEnvironment() const {
        return {"HOME=" + (dir_ / "home").string(), "XDG_DATA_HOME=" + dataHome().string(),
                "XDG_CONFIG_HOME=" + (dir_ / "home/.config").string(),
                "XDG_RUNTIME_DIR=" + (dir_ / "runtime").string(), "DISPLAY=", "GNOME_KEYRING_CONTROL="};
    }
    std::vector<std::string> environment() const {
        auto entries = baseEnvironment();
        entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + address_);
        return entries;
    }

    TempDir dir_;
    PrivateSessionBus bus_;
    std::string address_;
};

bool toolsMissing(QString& reason) {
    for (const char* name : {"dbus-daemon", "gnome-keyring-daemon", "secret-tool", "gdbus"}) {
        if (tool(name).empty()) {
            reason = QStringLiteral("%1 is not installed").arg(QString::fromUtf8(name));
            return true;
        }
    }
    return false;
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

}  // namespace

class SecretServiceStoreTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QString reason;
        if (toolsMissing(reason)) QSKIP(qPrintable(reason));
    }

    void aSaveIsOneKeyringItem() {
        KeyringHome home;
        home.startSession(Keyring::unlocked);
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("ok"));
        QCOMPARE(home.lookup(), std::optional(keyA));
        QCOMPARE(home.probeLine("place"), QStringLiteral("In the keyring"));
        QCOMPARE(home.probeLine("write", keyB), QStringLiteral("ok"));
        QCOMPARE(home.itemCount(), 1);
        QCOMPARE(home.probeLine("read"), QString::fromStdString("text:" + keyB));
        QVERIFY(!fs::exists(home.secretsFile()));

        QCOMPARE(home.probeLine("remove"), QStringLiteral("ok"));
        QCOMPARE(home.lookup(), std::nullopt);
        QCOMPARE(home.itemCount(), 0);
        QCOMPARE(home.probeLine("read"), QStringLiteral("none"));
        QCOMPARE(home.probeLine("remove"), QStringLiteral("ok"));  // nothing left is no failure
    }

    void aLockedKeyringFailsWithoutAPrompt() {
        KeyringHome home;
        home.startSession(Keyring::unlocked);
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("ok"));
        home.lockLogin();
        for (const char* command : {"write", "read", "remove"}) {
            const auto started = std::chrono::steady_clock::now();
            const auto result = home.probe(command, std::string(command) == "write" ? std::optional(keyB) : std::nullopt);
            const auto took = std::chrono::steady_clock::now() - started;
            QVERIFY2(result.out == "Keyring error -2\n", command);
            // The store answers within 2 s (a prompt would hold the call until the
            // bus's default time-out, 25 s), and so does the whole probe run.
            const auto answered = answerTime(result.err);
            QVERIFY2(answered.has_value(), result.err.c_str());
            QVERIFY2(*answered < std::chrono::seconds(2), command);
            QVERIFY2(took < std::chrono::seconds(2), command);
        }
        QVERIFY(!prompterRunning());
        QVERIFY(!fs::exists(home.secretsFile()));  // a failing keyring is no reason to use the file
    }

    void noDefaultCollection() {
        KeyringHome home;
        home.startSession(Keyring::noDefaultCollection);
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("Keyring error -3"));
        QCOMPARE(home.probeLine("read"), QStringLiteral("none"));
        QVERIFY(!fs::exists(home.secretsFile()));
        QVERIFY(!prompterRunning());
    }

    void aKeyringServiceThatCannotStartLeavesTheKeyToThePrivateFile() {
        KeyringHome home;
        home.startSession(Keyring::failsToStart);
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("ok"));
        QCOMPARE(modeOf(home.secretsFile()), mode_t(0600));
        QCOMPARE(home.probeLine("read"), QString::fromStdString("text:" + keyA));
        QCOMPARE(home.probeLine("place"), QStringLiteral("In a private file"));
        QCOMPARE(home.probeLine("remove"), QStringLiteral("ok"));
        QVERIFY(!fs::exists(home.secretsFile()));
    }

    void withoutAKeyringThePrivateFile() {
        KeyringHome home;
        // No session bus at all.
        home.noBus();
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("ok"));
        QCOMPARE(modeOf(home.secretsFile()), mode_t(0600));
        QCOMPARE(modeOf(home.secretsFile().parent_path()), mode_t(0700));
        QCOMPARE(home.probeLine("place"), QStringLiteral("In a private file"));
        // A bus without a Secret Service it could start.
        home.startSession(Keyring::none);
        QCOMPARE(home.probeLine("read"), QString::fromStdString("text:" + keyA));
        QCOMPARE(home.probeLine("write", keyB), QStringLiteral("ok"));
        QCOMPARE(home.probeLine("read"), QString::fromStdString("text:" + keyB));

        // The next session has a keyring holding nothing: the file's key is still found.
        home.startSession(Keyring::unlocked);
        QCOMPARE(home.probeLine("read"), QString::fromStdString("text:" + keyB));
        QCOMPARE(home.probeLine("place"), QStringLiteral("In a private file"));
        // A keyring save deletes the file.
        QCOMPARE(home.probeLine("write", keyA), QStringLiteral("ok"));
        QVERIFY(!fs::exists(home.secretsFile()));
        QCOMPARE(home.lookup(), std::optional(keyA));

        // Removing deletes the file too, when a key was left in it.
        home.noBus();
        QCOMPARE(home.probeLine("write", keyB), QStringLiteral("ok"));
        home.startSession(Keyring::unlocked);
        QCOMPARE(home.probeLine("remove"), QStringLiteral("ok"));
        QVERIFY(!fs::exists(home.secretsFile()));
        QCOMPARE(home.probeLine("read"), QStringLiteral("none"));
    }
};

VELMORA_APP_TEST("SecretServiceStore", SecretServiceStoreTests)

}  // namespace velmora::test

#include "SecretServiceStoreTests.moc"
