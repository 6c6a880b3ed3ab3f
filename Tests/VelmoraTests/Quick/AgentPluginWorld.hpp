// The coding-agent plugin model over a temporary home for the plugin card's
// view tests and the gallery: detection scripted (which agents are present,
// and a detection held until released), the login shell a fake that writes or
// removes the agent's record as told and can hold a command while it runs,
// and a small plugin source folder (or none). Detection and the plugin
// model's work run on pools of their own, so that a test can wait for the
// one while a detection is held; every wait is for a condition, with no
// time limit of its own (ctest's bounds the whole file). Registered as
// "AgentPluginWorld".
#pragma once

#include <memory>
#include <set>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class AgentsModel;
class AgentPluginModel;
}  // namespace velmora

namespace velmora::test {

class AgentPluginWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model READ model CONSTANT)
    Q_PROPERTY(QObject* agents READ agents CONSTANT)
    Q_PROPERTY(int commandCount READ commandCount NOTIFY commandsChanged)
    // Without a source, Install fails at once.
    Q_PROPERTY(bool hasSource READ hasSource WRITE setHasSource NOTIFY hasSourceChanged)

public:
    struct Gate;

    explicit AgentPluginWorld(QObject* parent = nullptr);
    ~AgentPluginWorld() override;

    QObject* model() const;
    QObject* agents() const;
    int commandCount() const;
    bool hasSource() const { return hasSource_; }
    void setHasSource(bool value);

    // The agents detection finds ("claudeCode", "codex"), then a detection;
    // with `held` it ends only at releaseDetection().
    Q_INVOKABLE void detect(const QStringList& present, bool held = false);
    Q_INVOKABLE void releaseDetection();
    // Writes or removes the agent's own record of the plugin.
    Q_INVOKABLE void record(const QString& tool, bool installed);
    // What the next commands do: the record of `tool` afterwards (unless
    // empty), the exit status and the error output.
    Q_INVOKABLE void reply(const QString& tool, bool installedAfter, int status,
                           const QString& errorText = {});
    Q_INVOKABLE void holdCommands();
    Q_INVOKABLE void releaseCommands();
    Q_INVOKABLE void refresh();
    // No work runs on the world's pools.
    Q_INVOKABLE bool settled() const;
    // Runs all work of both models to its end, with every result it hands
    // back and the work those start; never while a detection or command is held.
    Q_INVOKABLE void settle();
    // The same for the plugin model's work alone (a detection may be held).
    Q_INVOKABLE void settlePlugins();
    // Blocks until this many commands have started (held ones included):
    // false when they did not within the gate's patience.
    Q_INVOKABLE bool waitForCommands(int count);

Q_SIGNALS:
    void commandsChanged();
    void hasSourceChanged();

private:
    QTemporaryDir dir_;
    QThreadPool pool_;
    QThreadPool detectionPool_;
    std::shared_ptr<Gate> gate_;
    bool hasSource_ = true;
    std::unique_ptr<AgentsModel> agents_;
    std::unique_ptr<AgentPluginModel> model_;
};

}  // namespace velmora::test
