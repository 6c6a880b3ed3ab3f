// The toolbar's scan picker for QML: the button's label and status dot, the
// saved scans as rows, what the list body shows (skeleton rows while the
// first load runs, the rows, or the empty text), and the delete that only a
// confirmation carries out. While a scan runs, loading and deleting are
// refused (the views disable them): loading another scan would hide the
// running one and let a second scan start beside it.
#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>

#include "Shell/ScanPicker/ScanPickerRow.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class ScanPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QColor dotColor READ dotColor NOTIFY changed)
    Q_PROPERTY(bool showsDrive READ showsDrive NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY changed)
    // "skeleton", "rows" or "empty".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    // False while a scan runs: no load, no delete.
    Q_PROPERTY(bool canChange READ canChange NOTIFY changed)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteButton READ pendingDeleteButton NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteMessage READ pendingDeleteMessage NOTIFY pendingDeleteChanged)

public:
    enum Role {
        ScanIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        IsCurrentRole,
        IsCompleteRole,
        HasDriveRole,
        DriveNameRole,
        DriveHelpRole,
        DeleteLabelRole,
    };

    explicit ScanPickerModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<ScanPickerRow>& rows() const { return rows_; }
    QString label() const;
    QColor dotColor() const;
    QString dotColorName() const;
    bool showsDrive() const;
    bool isLoading() const;
    int count() const { return static_cast<int>(rows_.size()); }
    QString countText() const;
    double listHeight() const { return listHeight(rows_.size()); }
    static double listHeight(std::size_t scans);
    QString body() const;
    bool canChange() const;
    bool hasPendingDelete() const { return pendingDelete_.has_value(); }
    const std::optional<ScanSummary>& pendingDelete() const { return pendingDelete_; }
    QString pendingDeleteButton() const;
    QString pendingDeleteMessage() const;

    // Reloads the scan list from the index.
    Q_INVOKABLE void refresh();
    // Reloads only when no scan is listed (the picker's first appearance).
    Q_INVOKABLE void refreshIfEmpty();
    // Makes the scan current.
    Q_INVOKABLE void load(const QString& scanId);
    // Asks for the confirmation of a delete; nothing is deleted yet.
    Q_INVOKABLE void requestDelete(const QString& scanId);
    // The confirmation's delete button: deletes the pending scan.
    Q_INVOKABLE void confirmDelete();
    // The confirmation closed any other way.
    Q_INVOKABLE void cancelDelete();

Q_SIGNALS:
    void appStateChanged();
    void changed();
    void pendingDeleteChanged();

private:
    void rebuild();
    std::optional<ScanSummary> summary(const QString& scanId) const;

    QPointer<VelmoraAppState> state_;
    std::vector<ScanPickerRow> rows_;
    std::optional<ScanSummary> pendingDelete_;
};

}  // namespace velmora
