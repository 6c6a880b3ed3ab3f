// The real Velmora program in a child process with its own HOME, offscreen:
// its log lines on standard error are collected so that tests can wait for
// what it reports ("main window shown", "quit").
#pragma once

#include <filesystem>
#include <memory>

#include <QProcess>
#include <QString>
#include <QStringList>
#include "TestBuildPaths.hpp"

namespace velmora::test {

class RunningApp {
public:
    RunningApp(const std::filesystem::path& home, const QStringList& arguments);
    // The program at `program` (a copy of the application) with its own environment.
    RunningApp(const std::filesystem::path& home, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& program = QStringLiteral(VELMORA_APP_BINARY));
    ~RunningApp();

    bool waitForLog(const QString& text, int timeoutMs = 60000);
    bool logged(const QString& text) const { return log_.contains(text); }
    const QString& log() const { return log_; }
    bool running() const { return process_->state() != QProcess::NotRunning; }
    // Sends SIGTERM and waits for the exit; the exit status, -1 when it did not end.
    int terminate();
    // Ends the program with SIGKILL, as a crash would, and waits for it.
    void kill();
    // Waits for an exit that the program makes on its own.
    int waitForExit(int timeoutMs = 60000);

    // The environment of an app started from a test: HOME, offscreen, and the
    // test's own (sanitizer options, session bus).
    static QProcessEnvironment environment(const std::filesystem::path& home);

private:
    std::unique_ptr<QProcess> process_;
    QString log_;
};

}  // namespace velmora::test
