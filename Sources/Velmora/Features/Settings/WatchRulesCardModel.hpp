// The watch rules card's side in C++: one row per rule of the watch rules
// model in its order (the tool's name and symbol, whether it is over, the
// measured size with its tone and its help), the tools the add menu offers,
// the weekly summary, and the card's edits. Rebuilt whenever the rules or
// their measurements change. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleStatus.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("Services/Watch/WatchRulesModel.hpp")

namespace velmora {

class WatchRulesModel;

class WatchRulesCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::WatchRulesModel* rules READ rules WRITE setRules NOTIFY changed)
    // [{source, name, symbol, over, sizeText, sizeColor ("warnText" or "fg3"), sizeHelp, gigabytes}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // [{source, name}] in display-name order.
    Q_PROPERTY(QVariantList addable READ addable NOTIFY changed)
    Q_PROPERTY(bool weekly READ weekly NOTIFY changed)
    Q_PROPERTY(QString info READ info CONSTANT)
    // The help's "now" in ms since the epoch; 0 for the system clock (previews and tests set it).
    Q_PROPERTY(double nowMs READ nowMs WRITE setNowMs NOTIFY changed)

public:
    // The limit a rule added from the card starts with.
    static constexpr std::int64_t addedLimit = 20'000'000'000;

    explicit WatchRulesCardModel(QObject* parent = nullptr);

    // "Not measured", else the size with a space before its unit.
    static std::string sizeText(const WatchRuleStatus& status);
    // "Measured after the next scan", else "Re-read" (live) or "From the scan" and how long ago.
    static std::string measuredHelp(const WatchRuleStatus& status, Date now);
    // The sources without a rule, in the catalog's display-name order; Xcode
    // only where the system has it.
    static std::vector<std::string> addableSources(const WatchRuleSettings& settings,
                                                   const PlatformWords& words = PlatformWords::system());
    // A typed number of GB as the limit's bytes: brought within 1...2000 first.
    static std::int64_t limitBytes(std::int64_t gigabytes);
    static std::string infoText(const PlatformWords& words = PlatformWords::system());

    WatchRulesModel* rules() const;
    void setRules(WatchRulesModel* rules);
    // The clock of the help's "ago" (the system's by default).
    void setClock(std::function<Date()> now);

    double nowMs() const { return nowMs_; }
    void setNowMs(double ms);

    QVariantList rows() const { return rows_; }
    QVariantList addable() const { return addable_; }
    bool weekly() const;
    QString info() const { return QString::fromStdString(infoText()); }

    Q_INVOKABLE void add(const QString& source);
    // A limit field's commit (whole GB, any integer).
    Q_INVOKABLE void commitLimit(const QString& source, double gigabytes);
    Q_INVOKABLE void remove(const QString& source);
    Q_INVOKABLE void setWeekly(bool on);

Q_SIGNALS:
    void changed();

private:
    void rebuild();

    QPointer<WatchRulesModel> rules_;
    std::vector<QMetaObject::Connection> connections_;
    std::function<Date()> now_;
    QVariantList rows_;
    QVariantList addable_;
    double nowMs_ = 0;
};

}  // namespace velmora
