// The Projects page's load task and everything the page shows: it asks the
// shared model to load when the page is shown and whenever its key (the
// current scan, the index revision, whether a scan runs) changes while a
// scan is shown; every text and figure of the header, hero, notes, controls,
// table and selection bar is read here for QML to draw, and the page's
// actions (refresh, pick, open, select idle, select all, clear, review) go to
// the model. The rows are a keyed list, so delegates stay with their root.
// Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Design/Components/KeyedRowModel.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "State/ConnectionGroup.hpp"
#include "State/PageTask.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ProjectsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // The shared model when QML leaves it unset.
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QObject* rows READ rowsObject CONSTANT)
    Q_PROPERTY(QString key READ key NOTIFY changed)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY changed)
    // "list", "loading" or "empty" while a scan is shown.
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QVariant fetchFraction READ fetchFraction NOTIFY changed)
    Q_PROPERTY(QString checkedText READ checkedText NOTIFY changed)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY changed)
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(int sortIndex READ sortIndex WRITE setSortIndex NOTIFY changed)
    Q_PROPERTY(QStringList sortTitles READ sortTitles CONSTANT)
    // {value: the sort's index, label: its title} per sort, for a segmented control.
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)
    Q_PROPERTY(bool selectIdleEnabled READ selectIdleEnabled NOTIFY changed)
    Q_PROPERTY(QString selectIdleHelp READ selectIdleHelp CONSTANT)
    Q_PROPERTY(QString toggleAllText READ toggleAllText NOTIFY changed)
    Q_PROPERTY(bool toggleAllEnabled READ toggleAllEnabled NOTIFY changed)
    Q_PROPERTY(bool nothingMatches READ nothingMatches NOTIFY changed)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(QVariantMap bar READ bar NOTIFY changed)
    Q_PROPERTY(QStringList selected READ selected NOTIFY changed)
    Q_PROPERTY(QStringList expanded READ expanded NOTIFY changed)
    // Grows with every change: a binding that reads it calls isSelected and
    // isExpanded again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ProjectsPageController(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model);
    void setModel(ProjectsModel* model);
    // The clock idle projects are counted against (the system's by default).
    void setNow(std::function<UnusedDate()> now);
    void setHome(std::string home);

    bool shown() const { return task_.shown(); }
    void setShown(bool shown);
    QObject* rowsObject() { return &rows_; }

    QString key() const;
    bool hasScan() const;
    QString content() const;
    bool checking() const;
    QVariant fetchFraction() const;
    QString checkedText() const;
    bool refreshEnabled() const;
    QVariantMap hero() const;
    QString notes() const;
    QString query() const;
    void setQuery(const QString& query);
    int sortIndex() const;
    void setSortIndex(int index);
    QStringList sortTitles() const;
    QVariantList sortOptions() const;
    bool selectIdleEnabled() const;
    QString selectIdleHelp() const;
    QString toggleAllText() const;
    bool toggleAllEnabled() const;
    bool nothingMatches() const;
    bool showsBar() const;
    QVariantMap bar() const;
    QStringList selected() const;
    QStringList expanded() const;
    int revision() const { return revision_; }
    Q_INVOKABLE bool isSelected(const QString& root) const;
    Q_INVOKABLE bool isExpanded(const QString& root) const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggle(const QString& root);
    Q_INVOKABLE void toggleExpanded(const QString& root);
    Q_INVOKABLE void selectIdle();
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void review();
    // How many times the page asked the model to load (for tests).
    int loads() const { return loads_; }

Q_SIGNALS:
    void appStateChanged();
    void modelChanged();
    void shownChanged();
    void changed();

private:
    void connectModel();
    void keyMaybeChanged();
    void load();
    void rowsMaybeChanged();
    void notifyChanged();
    std::vector<ProjectRecord> visibleRows() const { return model_->rows(); }
    UnusedDate now() const;

    QPointer<VelmoraAppState> state_;
    ProjectsModel* model_ = nullptr;
    ConnectionGroup stateConnections_;
    ConnectionGroup modelConnections_;
    std::function<UnusedDate()> now_;
    std::string home_;
    PageTask task_;
    int loads_ = 0;
    int revision_ = 0;
    KeyedRowModel rows_;
};

}  // namespace velmora
