// Watch rules models over temporary defaults for the bell menu's tests and
// the gallery: each model starts with the given rules and records nothing
// else (no watch, no index, no scan). Registered as "WatchRulesWorld".
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

namespace velmora {
class WatchRulesModel;
}

namespace velmora::test {

class WatchRulesWorld : public QObject {
    Q_OBJECT

public:
    explicit WatchRulesWorld(QObject* parent = nullptr);
    ~WatchRulesWorld() override;

    // A model whose rules are the list's {source, bytes} entries, in order
    // (with currentBytes, secondsAgo and origin: measured that long before
    // the world's now, 1,765,000,000 s); the sources of `scanOnly` start
    // marked as measured from scans only.
    Q_INVOKABLE QObject* rules(const QVariantList& rules, const QStringList& scanOnly = {});
    // Whether the model still measures the source from scans only (editing its rule clears it).
    Q_INVOKABLE bool isScanOnly(QObject* rules, const QString& source) const;

private:
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<WatchRulesModel>> models_;
};

}  // namespace velmora::test
