// The AI client model over a fixture home for the confirmation sheet's and
// the client icon's view tests and the gallery: configuration files written
// by hand (bytes as given), desktop files of a stand-in program that writes
// its arguments down, requests planned by the core, and the commands the
// model would run recorded instead. Registered as "AgentSheetWorld".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class AgentsModel;
}

namespace velmora::test {

class TestClock;

class AgentSheetWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* agents READ agents CONSTANT)
    // The fixture's home folder.
    Q_PROPERTY(QString home READ home CONSTANT)
    // Setup command lines the model was asked to run.
    Q_PROPERTY(QStringList commands READ commands NOTIFY changed)

public:
    explicit AgentSheetWorld(QObject* parent = nullptr);
    ~AgentSheetWorld() override;

    QObject* agents() const;
    QString home() const;
    QStringList commands() const { return commands_; }

    // A file of the fixture ("home/…", "config/…" for the configuration
    // folder), its text as given; with `latin1` every character is one byte
    // (invalid UTF-8 on purpose).
    Q_INVOKABLE void write(const QString& relative, const QString& text, bool latin1 = false);
    Q_INVOKABLE QString read(const QString& relative) const;
    Q_INVOKABLE bool exists(const QString& relative) const;
    // A desktop file `<id>.desktop` in the applications folder starting the
    // stand-in with `%U`, its Icon value as given; its path.
    Q_INVOKABLE QString installApp(const QString& id, const QString& icon);
    // A 64-pixel PNG of one colour in the fixture; its path.
    Q_INVOKABLE QString iconImage(const QString& color);
    // The stand-in's arguments, one a line, once it ran; empty before.
    Q_INVOKABLE QString launched() const;
    // A connect or disconnect request of the client of that raw id.
    Q_INVOKABLE void request(const QString& client, bool connecting);
    Q_INVOKABLE bool hasPending() const;
    Q_INVOKABLE void dropPending();
    Q_INVOKABLE void refresh();
    // No detection, command or test runs.
    Q_INVOKABLE bool settled() const;

Q_SIGNALS:
    void changed();

private:
    std::string path(const QString& relative) const;

    QTemporaryDir dir_;
    std::unique_ptr<TestClock> clock_;
    QThreadPool pool_;
    QStringList commands_;
    std::unique_ptr<AgentsModel> model_;
};

}  // namespace velmora::test
