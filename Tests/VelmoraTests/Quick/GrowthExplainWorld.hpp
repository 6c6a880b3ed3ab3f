// The growth explanation's views over a real application state on an empty
// temporary index (no scan), their controllers shown sample explanations
// and summaries, and ladder services of the world's own: the key's settings
// (a reader that gives no key, so nothing is ever sent), no connected
// clients, and a clipboard that only records. Registered as
// "GrowthExplainWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVariant>

namespace velmora {
class APIKeySettings;
class AgentsModel;
class IndexStore;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class GrowthExplainWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* state READ stateObject CONSTANT)
    Q_PROPERTY(QStringList copied MEMBER copied_ NOTIFY changed)

public:
    explicit GrowthExplainWorld(QObject* parent = nullptr);
    ~GrowthExplainWorld() override;

    QObject* stateObject() const;
    // A period by seconds since 1970 (modified dates, the whole scan).
    Q_INVOKABLE QVariant period(double start, double end) const;
    // The world's ladder services in the controller: the key switched on or
    // off, stored or not.
    Q_INVOKABLE void useLadder(QObject* controller, bool keyOn, bool keyStored);
    // Shows a sample explanation for the controller's subject: "full" (seven
    // groups, unexplained bytes, eight reclaimable rows, ten grown paths),
    // "sevenGroups" (all explained), "nothing" (0 bytes, two reclaimable rows
    // and two paths), "long" (forty facts and paths, for scrolling).
    Q_INVOKABLE void sample(QObject* controller, const QString& name) const;
    // The "full" sample with every planted name (everyPlantedName) from
    // `first` on as the title of a reclaimable row and of a grown path, in
    // ~/Downloads, as many as the view shows of each.
    Q_INVOKABLE void plantedSample(QObject* controller, int first) const;
    // How many names plantedSample has.
    Q_INVOKABLE int plantedCount() const;
    // A summary state: "claude", "apple", "builtIn", "running" (on-device, no
    // text yet), "runningOver" (Claude's text shown while the on-device one
    // runs), "error" (no text, an error), "none".
    Q_INVOKABLE void summary(QObject* controller, const QString& name) const;

Q_SIGNALS:
    void changed();

private:
    QTemporaryDir dir_;
    QThreadPool pool_;
    std::shared_ptr<IndexStore> store_;
    std::unique_ptr<VelmoraAppState> state_;
    std::unique_ptr<APIKeySettings> key_;
    std::unique_ptr<AgentsModel> agents_;
    QStringList copied_;
};

}  // namespace velmora::test
