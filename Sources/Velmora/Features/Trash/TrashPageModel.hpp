// The Trash page's model for QML: TrashPageFigures of the shared Trash model
// as plain properties (rows and the banner as lists and maps of texts),
// recomputed when the model changes, and the page's actions: read again,
// put an item back, empty, dismiss the notice, open the home Trash folder.
// (Entries are revealed through FileManagerReveal.)
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Design/Components/KeyedRowModel.hpp"
#include "Features/Trash/TrashPageFigures.hpp"
#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("Features/Trash/TrashModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class TrashModel;
class VelmoraAppState;

class TrashPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::TrashModel* trash READ trash WRITE setTrash NOTIFY trashChanged)
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // -1 without a fraction.
    Q_PROPERTY(double loadFraction READ loadFraction NOTIFY changed)
    Q_PROPERTY(bool isEmptying READ isEmptying NOTIFY changed)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY changed)
    Q_PROPERTY(double totalBytes READ totalBytes NOTIFY changed)
    Q_PROPERTY(double itemCount READ itemCount NOTIFY changed)
    // Every field of TrashPageFigures by its name; rows as lists of maps.
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    Q_PROPERTY(QVariantList itemRows READ itemRows NOTIFY changed)
    Q_PROPERTY(QVariantList velmoraRows READ velmoraRows NOTIFY changed)
    // The page's list: the largest items, a row that closes their card and
    // opens the one from Velmora, then Velmora's items; keyed by kind and path.
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(QVariantMap banner READ banner NOTIFY changed)
    // The free-space figure's content; empty without an after reading.
    Q_PROPERTY(QVariantMap freeSpace READ freeSpace NOTIFY changed)

public:
    explicit TrashPageModel(QObject* parent = nullptr);

    TrashModel* trash() const;
    void setTrash(TrashModel* trash);
    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    // The texts of the Mac's words; the running system's by default.
    void setWords(const PlatformWords& words);

    bool isLoading() const;
    double loadFraction() const;
    bool isEmptying() const;
    bool hasLoaded() const;
    double totalBytes() const;
    double itemCount() const;
    QVariantMap figures() const { return figures_; }
    QVariantList itemRows() const { return itemRows_; }
    QVariantList velmoraRows() const { return velmoraRows_; }
    QObject* rows() const { return rows_; }
    QVariantMap banner() const { return banner_; }
    QVariantMap freeSpace() const { return freeSpace_; }
    const TrashPageFigures& content() const { return content_; }

    Q_INVOKABLE void refresh();
    // The item at that index of the model's items from Velmora.
    Q_INVOKABLE void restore(int velmoraIndex);
    Q_INVOKABLE void emptyTrash();
    Q_INVOKABLE void dismissNotice();
    // The home Trash's files folder in the file manager (a folder, never a file).
    Q_INVOKABLE void openTrash();

Q_SIGNALS:
    void trashChanged();
    void appStateChanged();
    void changed();

private:
    void update();
    void connectIndex();

    QPointer<TrashModel> trash_;
    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    const PlatformWords* words_ = &PlatformWords::system();
    TrashPageFigures content_;
    QVariantMap figures_;
    QVariantList itemRows_;
    QVariantList velmoraRows_;
    KeyedRowModel* rows_ = nullptr;
    QVariantMap banner_;
    QVariantMap freeSpace_;
};

}  // namespace velmora
