// The confirmation sheet's test world.
#include "AgentSheetWorld.hpp"

#include <filesystem>
#include <fstream>

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMetaObject>

#include "../DelayedCallClock.hpp"
#include "Agents/AgentClientDetector.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

AgentSheetWorld::AgentSheetWorld(QObject* parent) : QObject(parent), clock_(std::make_unique<TestClock>()) {
    const fs::path root = dir_.path().toStdString();
    fs::create_directories(root / "home");
    fs::create_directories(root / "applications");
    // The stand-in writes its arguments down and ends.
    const fs::path standIn = root / "stand-in";
    // Writes to a temporary name and renames it at the end, so `launched` either doesn't exist or
    // holds all the arguments; a test polling for it can't read half a list.
    std::ofstream(standIn) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (root / "launched.tmp").string()
                           << "'\nmv '" << (root / "launched.tmp").string() << "' '"
                           << (root / "launched").string() << "'\n";
    // Without the execute permission the desktop files' Exec line could not start the script.
    fs::permissions(standIn, fs::perms::owner_all);

    AgentEnvironment environment =
        AgentEnvironment::make(root / "home", std::vector<fs::path>{root / "applications"}, root / "config");
    AgentsServices services = AgentsServices::system();
    // The real detector runs on the fixture's environment, but the lookup passed to it answers no
    // to every name, whatever the machine has.
    services.detect = [](AgentClientID client, const AgentEnvironment& env) {
        return AgentClientDetector::detect(
            client, env, [](std::string_view) { return false; }, ConfigFileSystem::system());
    };
    // Reports success at once and opens nothing; the three services after it do nothing either, so
    // a test can't disturb the desktop or the clipboard.
    services.openURL = [](const std::string&, std::function<void(bool)> done) { done(true); };
    services.openFile = [](const fs::path&, const std::optional<fs::path>&) {};
    services.copyText = [](const std::string&) {};
    services.reveal = [](const std::string&) {};
    services.runningStarts = [](AgentClientID, const AgentEnvironment&) { return std::vector<double>{}; };
    services.bootNow = [] { return 100.0; };
    services.command = [root] { return root / "bin/velmora-mcp"; };
    services.mcpbURL = [] { return std::optional<fs::path>{}; };
    // Runs nothing and reports exit status 0. The script is added to `commands_` by a queued call
    // on the world's thread, so the list needs no lock, but a command shows up there only after
    // events have been processed.
    services.runCommand = [this](const std::string& script, double) {
        QMetaObject::invokeMethod(
            this,
            [this, script] {
                commands_.push_back(QString::fromStdString(script));
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
        LoginShell::Output output;
        output.status = 0;
        return output;
    };
    // Each probe fails at once, without starting a server.
    services.probe = [](const std::string&, double) {
        return MCPProbe::Outcome(MCPProbeError::launchFailed("no server"));
    };
    services.schedule = clock_->schedule();
    services.pool = &pool_;
    model_ = std::make_unique<AgentsModel>(std::move(environment), UserDefaults(root / "defaults.json"),
                                           std::move(services));
}

AgentSheetWorld::~AgentSheetWorld() {
    // Commands on the pool use `this`, so they must end before any member goes. Their queued calls
    // are then delivered, and the model is dropped while the clock and the pool it was given still
    // exist.
    pool_.waitForDone();
    QCoreApplication::sendPostedEvents();
    model_.reset();
}

QObject* AgentSheetWorld::agents() const {
    return model_.get();
}

QString AgentSheetWorld::home() const {
    return dir_.path() + QStringLiteral("/home");
}

std::string AgentSheetWorld::path(const QString& relative) const {
    // Relative to the fixture's root, not its home: a file in the home folder needs the "home/"
    // prefix.
    return (dir_.path() + QLatin1Char('/') + relative).toStdString();
}

void AgentSheetWorld::write(const QString& relative, const QString& text, bool latin1) {
    const fs::path file = path(relative);
    fs::create_directories(file.parent_path());
    // The character é becomes the single byte E9 with `latin1`, which is not valid UTF-8 on its
    // own, and the two bytes C3 A9 without it.
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
}

QString AgentSheetWorld::read(const QString& relative) const {
    // A missing file reads as empty text, so exists() is needed to tell the two apart. Bytes that
    // aren't valid UTF-8 come back as replacement characters, not as they were written.
    std::ifstream in(path(relative), std::ios::binary);
    return QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

bool AgentSheetWorld::exists(const QString& relative) const {
    return fs::exists(path(relative));
}

QString AgentSheetWorld::installApp(const QString& id, const QString& icon) {
    const QString file = dir_.path() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop");
    std::ofstream out(file.toStdString(), std::ios::trunc);
    out << "[Desktop Entry]\nType=Application\nName=" << id.toStdString()
        << "\nExec=" << dir_.path().toStdString() << "/stand-in --new-window %U\n";
    // An empty `icon` leaves the Icon line out altogether, instead of writing one with no value.
    if (!icon.isEmpty()) out << "Icon=" << icon.toStdString() << "\n";
    return file;
}

QString AgentSheetWorld::iconImage(const QString& color) {
    // The name comes from the colour: "#ff0000" gives icon-ff0000.png, and asking for the same
    // colour again overwrites that file.
    const QString file = dir_.path() + QStringLiteral("/icon-") + QString(color).remove(QLatin1Char('#')) +
                         QStringLiteral(".png");
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(color));
    image.save(file, "PNG");
    return file;
}

QString AgentSheetWorld::launched() const {
    QFile file(dir_.path() + QStringLiteral("/launched"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void AgentSheetWorld::request(const QString& client, bool connecting) {
    // An unknown client id is ignored, and no request is made.
    const auto id = AgentClients::fromRawValue(client.toStdString());
    if (!id) return;
    connecting ? model_->requestConnect(*id) : model_->requestDisconnect(*id);
}

bool AgentSheetWorld::hasPending() const {
    return model_->pending().has_value();
}

void AgentSheetWorld::dropPending() {
    model_->cancelPending();
}

void AgentSheetWorld::refresh() {
    model_->refresh();
}

bool AgentSheetWorld::settled() const {
    // With a timeout of zero this returns at once, so asking never blocks the caller.
    const_cast<QThreadPool&>(pool_).waitForDone(0);
    // An idle pool is not enough: a refresh or a client's test may still be marked as going on
    // until its result has been taken in.
    return pool_.activeThreadCount() == 0 && !model_->isRefreshing() &&
           std::none_of(model_->states().begin(), model_->states().end(),
                        [](const auto& each) { return each.second.testing; });
}

}  // namespace velmora::test
