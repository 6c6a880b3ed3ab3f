// The toolbar's scan button for QML: its mode (the Quick Scan button, the
// progress pill while a scan runs, or "Done" for 2 seconds after a scan
// finished), its menu, and the scans it starts. Done begins only when a run
// the button saw running ends finished (not when the button appears after
// one); a new scan wins over Done at once. The 2-second wait runs on the
// application state's clock, so tests move it by hand.
#pragma once

#include <chrono>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include "State/DelayedCall.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class QuickScanButtonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(bool showDone READ showDone NOTIFY modeChanged)
    // Ctrl+R belongs to the Quick Scan button: only in scan mode.
    Q_PROPERTY(bool shortcutEnabled READ shortcutEnabled NOTIFY modeChanged)
    Q_PROPERTY(QString help READ help CONSTANT)
    Q_PROPERTY(QString keyBadge READ keyBadge CONSTANT)
    // {title, tooltip, action} per entry, in the menu's order.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries CONSTANT)
    Q_PROPERTY(QString folderPrompt READ folderPrompt CONSTANT)
    Q_PROPERTY(QString folderMessage READ folderMessage CONSTANT)
    Q_PROPERTY(QString refusalTitle READ refusalTitle CONSTANT)

public:
    enum class Mode { scan, progress, done };
    static constexpr std::chrono::milliseconds doneDuration{2000};

    explicit QuickScanButtonModel(QObject* parent = nullptr);
    ~QuickScanButtonModel() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    Mode mode() const;
    QString modeName() const;
    bool showDone() const { return showDone_; }
    bool shortcutEnabled() const { return mode() == Mode::scan; }
    QString help() const;
    QString keyBadge() const;
    QVariantList menuEntries() const;
    QString folderPrompt() const;
    QString folderMessage() const;
    QString refusalTitle() const;

    Q_INVOKABLE void quickScan();
    Q_INVOKABLE void fullRescan();
    // Refreshes the mounted volumes and opens the drive picker at once.
    Q_INVOKABLE void scanDrive();
    // Runs a menu entry by its action number; the folder entry asks the view
    // for its folder dialog (folderRequested).
    Q_INVOKABLE void runMenuEntry(int action);
    // Checks and scans the folder; the refusal's sentence, or "" when the scan started.
    Q_INVOKABLE QString scanFolder(const QUrl& folder);
    // The Done button: the Overview, where the results are.
    Q_INVOKABLE void openOverview();

Q_SIGNALS:
    void appStateChanged();
    void modeChanged();
    void folderRequested();

private:
    void workflowChanged();
    void setShowDone(bool on);

    QPointer<VelmoraAppState> state_;
    bool wasRunning_ = false;
    bool showDone_ = false;
    Mode shownMode_ = Mode::scan;
    std::unique_ptr<DelayedCall> doneWait_;
};

}  // namespace velmora
