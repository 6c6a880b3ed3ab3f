// The Protected settings tab's side in C++: the application's protection
// model, the items a drop or the open panel hands over turned into paths
// (a skip list keeps only existing folders), the notice line cleared 4
// seconds after it appears on the state's clock and at once when the tab goes
// away, the list read afresh each time the tab is shown, and the reveal of
// protection.json in the file manager. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "Model/PlatformWords.hpp"
#include "State/DelayedCall.hpp"

Q_MOC_INCLUDE("State/ProtectionModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class ProtectionModel;
class VelmoraAppState;

class ProtectionSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(velmora::ProtectionModel* model READ model NOTIFY appStateChanged)
    // Whether the tab is on screen: showing it reloads the list, hiding it
    // clears its notice.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString revealTitle READ revealTitle NOTIFY wordsChanged)
    // Where the open panels start.
    Q_PROPERTY(QUrl homeFolder READ homeFolder NOTIFY appStateChanged)

public:
    static constexpr std::chrono::milliseconds noticeDelay{4000};

    explicit ProtectionSettingsController(QObject* parent = nullptr);
    ~ProtectionSettingsController() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    bool shown() const { return shown_; }
    void setShown(bool shown);
    QString revealTitle() const;
    QUrl homeFolder() const;
    // Tests show the Mac's words.
    void setWords(const PlatformWords& words);

    // The paths of the local files among the URLs, in order; for "skipped"
    // only those that are existing folders.
    static std::vector<std::string> keptPaths(const QList<QUrl>& urls, bool foldersOnly);

    // A drop on a card: adds the kept paths and answers whether any was left.
    Q_INVOKABLE bool drop(const QList<QUrl>& urls, const QString& kind);
    // The open panel's choice, all in one edit.
    Q_INVOKABLE void addPicked(const QList<QUrl>& urls, const QString& kind);
    // Shows protection.json selected in the file manager.
    Q_INVOKABLE void reveal() const;

Q_SIGNALS:
    void appStateChanged();
    void shownChanged();
    void wordsChanged();

private:
    ProtectionModel* model() const;
    // Starts the notice's clearing for the notice shown now, or stops it.
    void followNotice();
    // Clears the model's notice if it is still `text`.
    void clearNotice(const QString& text);

    QPointer<VelmoraAppState> state_;
    bool shown_ = false;
    const PlatformWords* words_ = &PlatformWords::system();
    QString timedNotice_;
    std::unique_ptr<DelayedCall> noticeCall_;
};

}  // namespace velmora
