// The coding-agent plugin model over a temporary home for the plugin card's
// view tests and the gallery: detection scripted (which agents are present,
// and a detection held until released), the login shell a fake that writes or
// removes the agent's record as told and can hold a command while it runs,
// and a small plugin source folder (or none). Registered as "AgentPluginWorld".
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
    Q_INVOKABLE void reply(const QString& tool, bool installedAfter, int status, const QString& errorText = {});
    Q_INVOKABLE void holdCommands();
    Q_INVOKABLE void releaseCommands();
    Q_INVOKABLE void refresh();
    // No work runs on the world's pool.
    Q_INVOKABLE bool settled() const;

Q_SIGNALS:
    void commandsChanged();
    void hasSourceChanged();

private:
    QTemporaryDir dir_;
    QThreadPool pool_;
    std::shared_ptr<Gate> gate_;
    bool hasSource_ = true;
    std::unique_ptr<AgentsModel> agents_;
    std::unique_ptr<AgentPluginModel> model_;
};

}  // namespace velmora::test
