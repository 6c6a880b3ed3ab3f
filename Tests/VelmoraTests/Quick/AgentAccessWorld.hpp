// The Agent access page over the real AI client model on a fixture home, for
// the page's view tests and the gallery: desktop files and configuration
// files written by the test, the server command a fixture file that is
// executable or missing, a probe that passes (or fails) at once or is held,
// clients found running as told, the clipboard and the file manager recorded,
// the copy feedback on a test clock, and the key settings' flags set by hand.
// With `macLayout` set before first use the environment has the macOS layout
// and the page the macOS words. Registered as "AgentAccessWorld".
#pragma once

#include <map>
#include <memory>
#include <set>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class AgentsModel;
class APIKeySettings;
}  // namespace velmora

namespace velmora::test {

class TestClock;

class AgentAccessWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool macLayout READ macLayout WRITE setMacLayout NOTIFY changed)
    Q_PROPERTY(QObject* agents READ agents NOTIFY changed)
    Q_PROPERTY(QObject* keySettings READ keySettings NOTIFY changed)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QStringList copied READ copied NOTIFY recorded)
    Q_PROPERTY(QStringList revealed READ revealed NOTIFY recorded)
    Q_PROPERTY(int probes READ probes NOTIFY recorded)

public:
    struct Shared;

    explicit AgentAccessWorld(QObject* parent = nullptr);
    ~AgentAccessWorld() override;

    bool macLayout() const { return macLayout_; }
    void setMacLayout(bool value);
    QObject* agents();
    QObject* keySettings();
    QString home() const;
    QStringList copied() const { return copied_; }
    QStringList revealed() const { return revealed_; }
    int probes() const;

    // Gives the page this world's server command, clipboard, clock and words.
    Q_INVOKABLE void attach(QObject* page);
    // A fixture file ("home/…", the configuration folder being "home/.config"), its text as given.
    Q_INVOKABLE void write(const QString& relative, const QString& text);
    // A desktop file `<id>.desktop` in the applications folder running the stand-in.
    Q_INVOKABLE void installApp(const QString& id);
    // The server command present and executable, or gone.
    Q_INVOKABLE void setServerBuilt(bool built);
    // The next probes pass with these figures, or fail with the message.
    Q_INVOKABLE void probePasses(int tools, double seconds);
    Q_INVOKABLE void probeFails(const QString& message);
    Q_INVOKABLE void holdProbe();
    Q_INVOKABLE void releaseProbe();
    // The client found running (started on the boot clock at 50), or not.
    Q_INVOKABLE void setRunning(const QString& client, bool running);
    Q_INVOKABLE void setKey(bool enabled, bool hasKey);
    Q_INVOKABLE void setError(const QString& text);
    Q_INVOKABLE void markLinkOpened(const QString& client);
    Q_INVOKABLE void advance(int milliseconds);
    Q_INVOKABLE void refresh();
    // No detection, command or test runs.
    Q_INVOKABLE bool settled() const;

Q_SIGNALS:
    void changed();
    void recorded();

private:
    void make();
    std::string path(const QString& relative) const;

    QTemporaryDir dir_;
    std::unique_ptr<TestClock> clock_;
    QThreadPool pool_;
    std::shared_ptr<Shared> shared_;
    bool macLayout_ = false;
    QStringList copied_;
    QStringList revealed_;
    std::unique_ptr<APIKeySettings> key_;
    std::unique_ptr<AgentsModel> model_;
};

}  // namespace velmora::test
