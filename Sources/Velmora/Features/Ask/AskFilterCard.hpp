// The filter results card's side in C++: the card's values from the filter
// search (recomputed whenever the search changes) and the card's buttons.
// Removing a chip and filling gaps need the state's current scan and do
// nothing without one.
//
// Threading: GUI thread.
#pragma once

#include <functional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class AskFiltersModel;
class VelmoraAppState;

class AskFilterCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool canFillGaps READ canFillGaps WRITE setCanFillGaps NOTIFY cardChanged)
    Q_PROPERTY(QVariantMap card READ card NOTIFY cardChanged)

public:
    explicit AskFilterCard(QObject* parent = nullptr);
    // Over this model, now and these words (tests).
    AskFilterCard(AskFiltersModel& model, std::function<Date()> now, const PlatformWords& words,
                  QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    bool canFillGaps() const { return canFillGaps_; }
    void setCanFillGaps(bool value);
    QVariantMap card() const;

    Q_INVOKABLE void removeChip(int index);
    Q_INVOKABLE void fillGaps();
    // A click on a row: list-only rows change nothing; otherwise the
    // refusals go and the pick flips.
    Q_INVOKABLE void toggleRow(const QString& path);
    Q_INVOKABLE void showMore();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void appStateChanged();
    void cardChanged();

private:
    void watch();

    AskFiltersModel& model_;
    std::function<Date()> now_;
    const PlatformWords& words_;
    QPointer<VelmoraAppState> state_;
    bool canFillGaps_ = false;
};

}  // namespace velmora
