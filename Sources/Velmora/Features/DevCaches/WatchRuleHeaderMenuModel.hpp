// The bell menu of one tool's header for QML: the rule of `source` read from
// the watch rules model (the application state's, unless `rules` names one),
// with what the menu and its face show for the tool's `totalBytes`, and the
// two edits the menu makes. Follows the model's settings; main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

Q_MOC_INCLUDE("Services/Watch/WatchRulesModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;
class WatchRulesModel;

class WatchRuleHeaderMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY rulesChanged)
    Q_PROPERTY(velmora::WatchRulesModel* rules READ model WRITE setRules NOTIFY rulesChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(double totalBytes READ totalBytes WRITE setTotalBytes NOTIFY changed)
    Q_PROPERTY(bool hasRule READ hasRule NOTIFY changed)
    Q_PROPERTY(bool over READ over NOTIFY changed)
    Q_PROPERTY(double limitBytes READ limitBytes NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // The theme colour's name: "warnText", "fg2" or "fg3".
    Q_PROPERTY(QString faceColor READ faceColor NOTIFY changed)
    Q_PROPERTY(QString help READ help NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    // The offered limits in ascending order, each {bytes, title, checked}.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)

public:
    explicit WatchRuleHeaderMenuModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    void setRules(WatchRulesModel* rules);
    QString source() const { return source_; }
    void setSource(const QString& source);
    double totalBytes() const { return static_cast<double>(totalBytes_); }
    void setTotalBytes(double bytes);

    bool hasRule() const { return limit().has_value(); }
    bool over() const;
    double limitBytes() const;
    QString symbol() const;
    QString label() const;
    QString faceColor() const;
    QString help() const;
    QString accessibleName() const;
    QVariantList choices() const;

    // Sets the rule's limit (again, when it is the current one).
    Q_INVOKABLE void choose(double bytes);
    Q_INVOKABLE void removeRule();

Q_SIGNALS:
    void rulesChanged();
    void changed();

private:
    WatchRulesModel* model() const;
    std::optional<std::int64_t> limit() const;
    void follow();

    QPointer<VelmoraAppState> appState_;
    QPointer<WatchRulesModel> rules_;
    QPointer<WatchRulesModel> followed_;
    QString source_;
    std::int64_t totalBytes_ = 0;
};

}  // namespace velmora
