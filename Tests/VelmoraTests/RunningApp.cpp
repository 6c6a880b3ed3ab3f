// Running the real application from a test.
#include "RunningApp.hpp"

#include <QTest>

namespace velmora::test {

// Starts a program as a child process and gathers its standard error into one string, which the
// waits and checks search. The shorter constructor hands over to the longer one with the
// environment built from the home folder. Text arrives through a signal while an event loop turns,
// and the waits and the kill read the pipe once more so that last lines are not lost. A child
// still running at destruction is killed.
RunningApp::RunningApp(const std::filesystem::path& home, const QStringList& arguments)
    : RunningApp(home, arguments, environment(home)) {}

RunningApp::RunningApp(const std::filesystem::path& home, const QStringList& arguments,
                       const QProcessEnvironment& environment, const QString& program)
    : process_(std::make_unique<QProcess>()) {
    process_->setProcessEnvironment(environment);
    process_->setWorkingDirectory(QString::fromStdString(home.string()));
    process_->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process_.get(), &QProcess::readyReadStandardError,
                     [this] { log_ += QString::fromUtf8(process_->readAllStandardError()); });
    process_->start(program, arguments);
    process_->waitForStarted(10000);
}

RunningApp::~RunningApp() {
    if (running()) {
        process_->kill();
        process_->waitForFinished(10000);
    }
}

QProcessEnvironment RunningApp::environment(const std::filesystem::path& home) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With these set, the program would look there instead of in the default folders under the new
    // HOME.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    return env;
}

bool RunningApp::waitForLog(const QString& text, int timeoutMs) {
    (void)QTest::qWaitFor([&] { return log_.contains(text) || !running(); }, timeoutMs);
    // A program that ends early stops the wait above; its last words may still be in the pipe, so
    // they are read before the final check.
    log_ += QString::fromUtf8(process_->readAllStandardError());
    return log_.contains(text);
}

void RunningApp::kill() {
    process_->kill();
    process_->waitForFinished(10000);
    log_ += QString::fromUtf8(process_->readAllStandardError());
}

int RunningApp::terminate() {
    process_->terminate();
    return waitForExit();
}

int RunningApp::waitForExit(int timeoutMs) {
    // A program that already ended has nothing left to wait for.
    if (running() && !process_->waitForFinished(timeoutMs)) return -1;
    log_ += QString::fromUtf8(process_->readAllStandardError());
    // A death by signal gives -1 too, the same as a timeout.
    if (process_->exitStatus() != QProcess::NormalExit) return -1;
    return process_->exitCode();
}

}  // namespace velmora::test
