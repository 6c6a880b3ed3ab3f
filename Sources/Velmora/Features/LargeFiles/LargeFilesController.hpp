// The Large Files page's side of the shared LargeFilesModel: when the page
// loads (its appearance, a change of the current scan, of the running flag
// or of the index revision, a filter change, a new head of the reclaim
// history, Retry), what its filter row, totals line, list and selection bar
// show, and the operations they call. The page's QML draws it; leaving the
// page cancels a running load. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class LargeFilesModel;
class LargeFilesRows;
class VelmoraAppState;

class LargeFilesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The shared model unless a test gives its own.
    Q_PROPERTY(QObject* model READ modelObject WRITE setModel NOTIFY appStateChanged)
    // A current scan and no scan running: only then are filters, list and bar shown.
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY stateChanged)
    Q_PROPERTY(QString infoText READ infoText CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    // The load's fraction, or -1 while it has none.
    Q_PROPERTY(double fraction READ fraction NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString sizeValue READ sizeValue NOTIFY stateChanged)
    Q_PROPERTY(QString ageTitle READ ageTitle NOTIFY stateChanged)
    Q_PROPERTY(QString ageValue READ ageValue NOTIFY stateChanged)
    Q_PROPERTY(QString kindValue READ kindValue NOTIFY stateChanged)
    Q_PROPERTY(QString scopeLabel READ scopeLabel NOTIFY stateChanged)
    Q_PROPERTY(bool scopeEverywhere READ scopeEverywhere NOTIFY stateChanged)
    Q_PROPERTY(bool isFiltered READ isFiltered NOTIFY stateChanged)
    // [{text, checked}] of the size, age, date-field and kind menus ("All types" first).
    Q_PROPERTY(QVariantList sizeItems READ sizeItems NOTIFY stateChanged)
    Q_PROPERTY(QVariantList ageItems READ ageItems NOTIFY stateChanged)
    Q_PROPERTY(QVariantList dateFieldItems READ dateFieldItems NOTIFY stateChanged)
    Q_PROPERTY(QVariantList kindItems READ kindItems NOTIFY stateChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY stateChanged)
    Q_PROPERTY(double totalBytes READ totalBytes NOTIFY stateChanged)
    Q_PROPERTY(QString totalsText READ totalsText NOTIFY stateChanged)
    // The shown rows as LargeFileRowFacts maps.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    // The same rows as a list model that redraws them in place.
    Q_PROPERTY(QObject* rowModel READ rowModel CONSTANT)
    Q_PROPERTY(QString moreText READ moreText NOTIFY stateChanged)
    Q_PROPERTY(bool showsSkeleton READ showsSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY stateChanged)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY stateChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY stateChanged)
    Q_PROPERTY(double selectedBytes READ selectedBytes NOTIFY stateChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY stateChanged)
    Q_PROPERTY(int skippedCount READ skippedCount NOTIFY stateChanged)
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY stateChanged)
    Q_PROPERTY(QString refusalHelp READ refusalHelp NOTIFY stateChanged)
    // The last review skipped every pick: nothing is left to review, and why.
    Q_PROPERTY(bool allSkipped READ allSkipped NOTIFY stateChanged)
    Q_PROPERTY(QString allSkippedText READ allSkippedText NOTIFY stateChanged)

public:
    explicit LargeFilesController(QObject* parent = nullptr);
    ~LargeFilesController() override;

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QObject* modelObject() const;
    void setModel(QObject* model);

    bool hasScan() const;
    // The page's info text in the words of the system (`words`).
    static QString infoText(const PlatformWords& words = PlatformWords::system());
    bool isLoading() const;
    double fraction() const;
    bool failed() const;
    QString sizeValue() const;
    QString ageTitle() const;
    QString ageValue() const;
    QString kindValue() const;
    QString scopeLabel() const;
    bool scopeEverywhere() const;
    bool isFiltered() const;
    QVariantList sizeItems() const;
    QVariantList ageItems() const;
    QVariantList dateFieldItems() const;
    QVariantList kindItems() const;
    int rowCount() const;
    double totalBytes() const;
    QString totalsText() const;
    QVariantList rows() const;
    QObject* rowModel() const;
    QString moreText() const;
    bool showsSkeleton() const;
    QString emptyLine() const;
    bool showsBar() const;
    int selectedCount() const;
    double selectedBytes() const;
    QString selectedText() const;
    int skippedCount() const;
    QString skippedText() const;
    QString refusalHelp() const;
    bool allSkipped() const;
    QString allSkippedText() const;

    // [{text, path, checked}] of the folder menu, built afresh for each opening.
    Q_INVOKABLE QVariantList scopeItems() const;

    // The page shows: from now on key changes load, and this loads.
    Q_INVOKABLE void appear();
    // Asks the model to load the current scan (nothing without one).
    Q_INVOKABLE void reload(bool force);
    Q_INVOKABLE void setMinSize(int index);
    Q_INVOKABLE void setAge(int index);
    // 0: Date Added, 1: Date Modified.
    Q_INVOKABLE void setDateField(int index);
    // -1: every kind.
    Q_INVOKABLE void setKind(int index);
    // An empty path: everywhere. A file URL is taken as its path.
    Q_INVOKABLE void setScope(const QString& path);
    Q_INVOKABLE void resetFilter();
    // A click on a row: list-only rows and places that are never reclaimed are never picked.
    Q_INVOKABLE void toggle(const QString& path);
    Q_INVOKABLE void showMore();
    Q_INVOKABLE void clearSelection();
    // The picks' plan goes to the review sheet.
    Q_INVOKABLE void review();

    // scan | revision | running.
    std::string loadKey() const;

Q_SIGNALS:
    void appStateChanged();
    void stateChanged();

private:
    VelmoraAppState* state() const;
    LargeFilesModel& model() const;
    void stateMoved();
    void historyMoved();
    std::optional<std::int64_t> headId() const;

    void changed();

    LargeFilesRows* rows_;
    QPointer<VelmoraAppState> appState_;
    QPointer<LargeFilesModel> model_;
    bool appeared_ = false;
    std::string loadKey_;
    std::optional<std::int64_t> headId_;
};

}  // namespace velmora
