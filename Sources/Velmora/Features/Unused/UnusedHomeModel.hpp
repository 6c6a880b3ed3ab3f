// The Unused home and its selection bar for QML: the hero's figures, the two
// whole-catalog selections, the notes card's rows, one row per kind group,
// and the selection's summary, all read from the
// page's browser model; the actions change its selection and summary in one
// step, or open a group's page. Every change of the browser model's catalog,
// selection or summary, and of the page's notes or checking, raises `changed`.
//
// Threading: GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "Features/Unused/UnusedPageModel.hpp"

namespace velmora {

class UnusedHomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* page READ pageObject WRITE setPageObject NOTIFY pageChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString heroBytes READ heroBytes NOTIFY changed)
    Q_PROPERTY(QString heroCounts READ heroCounts NOTIFY changed)
    Q_PROPERTY(bool highConfidenceEnabled READ highConfidenceEnabled NOTIFY changed)
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY changed)
    Q_PROPERTY(QVariantList noteRows READ noteRows NOTIFY changed)
    Q_PROPERTY(QVariantList kindRows READ kindRows NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString selectionBytes READ selectionBytes NOTIFY changed)
    Q_PROPERTY(QString selectionCounts READ selectionCounts NOTIFY changed)
    Q_PROPERTY(bool includesDestructive READ includesDestructive NOTIFY changed)

public:
    explicit UnusedHomeModel(QObject* parent = nullptr);

    QObject* pageObject() const { return page_.data(); }
    void setPageObject(QObject* page);

    bool isEmpty() const;
    bool checking() const;
    QString heroBytes() const;
    QString heroCounts() const;
    bool highConfidenceEnabled() const;
    QString selectAllLabel() const;
    QVariantList noteRows() const;
    QVariantList kindRows() const;
    int selectedCount() const;
    QString selectionBytes() const;
    QString selectionCounts() const;
    bool includesDestructive() const;

    // Exactly the high-confidence entries.
    Q_INVOKABLE void selectHighConfidence();
    // Every selectable entry, or nothing when all were selected.
    Q_INVOKABLE void toggleEverything();
    // The group's selectable entries on, or off when all were selected.
    Q_INVOKABLE void toggleGroup(const QString& group);
    Q_INVOKABLE void openGroup(const QString& group);
    Q_INVOKABLE void clearSelection();
    // The review button: the page turns the selection into a plan.
    Q_INVOKABLE void review() { Q_EMIT reviewRequested(); }

Q_SIGNALS:
    void pageChanged();
    void changed();
    void reviewRequested();

private:
    UnusedBrowserModel* browser() const;
    void select(UnusedSelection selection);

    QPointer<UnusedPageModel> page_;
};

}  // namespace velmora
