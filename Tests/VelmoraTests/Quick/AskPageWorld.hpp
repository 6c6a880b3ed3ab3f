// The Ask page's real objects for the page's views: an AskPage and an
// AskFilterCard over an application state with a scanned fixture home in a
// temporary folder, a filter search of their own, and the services as fakes:
// the ladder a test names, a built-in answer of sample blocks, a cloud
// transport and an on-device model that play scripted replies, a filter
// search that answers sample rows, a fixed clock (2024-06-15), and recorded
// links, copies and launches of the hand-offs. Each answer can be held until
// the test releases it. `scene` puts the page into one of the gallery's
// states. Registered as "AskPageWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

Q_MOC_INCLUDE("Features/Ask/AskFilterCard.hpp")
Q_MOC_INCLUDE("Features/Ask/AskPage.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class AskFilterCard;
class AskFiltersModel;
class AskPage;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class AskPageWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::AskPage* page READ page CONSTANT)
    Q_PROPERTY(velmora::AskFilterCard* card READ card CONSTANT)
    Q_PROPERTY(velmora::VelmoraAppState* state READ state CONSTANT)
    Q_PROPERTY(QString home READ home CONSTANT)
    // The links the hand-offs opened, and the texts they copied.
    Q_PROPERTY(QStringList opened READ opened NOTIFY changed)
    Q_PROPERTY(QStringList copied READ copied NOTIFY changed)
    // How often the controller read the ladder.
    Q_PROPERTY(int ladderReads READ ladderReads NOTIFY changed)
    // How many filter searches started.
    Q_PROPERTY(int searches READ searches NOTIFY changed)
    // One of the gallery's states: "noscan", "examples", "preview",
    // "filter-<sample>" (see showFilter), "builtin", "nomatch",
    // "nomatch-clients", "cloud".
    Q_PROPERTY(QString scene READ scene WRITE setScene NOTIFY changed)

public:
    explicit AskPageWorld(QObject* parent = nullptr);
    ~AskPageWorld() override;

    AskPage* page() const;
    AskFilterCard* card() const;
    VelmoraAppState* state() const;
    QString home() const;
    QStringList opened() const { return opened_; }
    QStringList copied() const { return copied_; }
    int ladderReads() const { return ladderReads_; }
    int searches() const;
    QString scene() const { return scene_; }
    void setScene(const QString& scene);

    // The ladder the controller reads from now on (a state of
    // AnswerSamples::ladder), read at once.
    Q_INVOKABLE void setLadder(const QString& name);
    Q_INVOKABLE void setHasScan(bool hasScan);
    // The API key switched on and stored (the banner), until this world goes.
    Q_INVOKABLE void setKeyStored(bool stored);
    // The built-in answer every intent gets: the title and the sample blocks.
    Q_INVOKABLE void setBuiltIn(const QString& title, const QStringList& blocks);
    // From now on the built-in answers, the cloud requests, the on-device
    // replies and the filter searches wait until release() (or their stop).
    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();
    // The cloud run calls these tools ("top_apps", "app_cost",
    // "search_files", "changes_in_range" over this year to the clock's
    // today), one request each, then answers the text.
    Q_INVOKABLE void replyFromCloud(const QString& text, const QStringList& tools = {});
    // The on-device run calls these tools ("topApps", …), then answers the text.
    Q_INVOKABLE void replyOnDevice(const QString& text, const QStringList& tools = {});
    // Starts the filter search on a sample question, whose search answers
    // sample rows under the home: "loading" (held), "stopped", "nothing",
    // "rows", "selected" (two picks, then their plan's refusals), "opened"
    // (never opened, after desktop search), "words" (no chip, the unused
    // words alone, 30 rows).
    Q_INVOKABLE void showFilter(const QString& name);

    struct Hold;

Q_SIGNALS:
    void changed();

private:
    void applyScene();

    QTemporaryDir dir_;
    QThreadPool pool_;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    QStringList opened_;
    QStringList copied_;
    int ladderReads_ = 0;
    QString scene_;
    bool keySet_ = false;
};

}  // namespace velmora::test
