// Developer-cache rows on a real application state (a ToolbarWorld's) for
// the Quick Clean page's tests and the gallery: a current scan with auto
// rows of which one is protected and one partly, and rows of the other tiers
// (a destructive one, a zero-byte one); no rows; the refresh flags; and the
// facts of single cache rows for the row content's own cases; the model
// library's rows with weights two tools share.
// Registered as "QuickCleanWorld".
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velmora::test {

class QuickCleanWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* state MEMBER state_ NOTIFY stateChanged)
    Q_PROPERTY(QString home READ home CONSTANT)

public:
    explicit QuickCleanWorld(QObject* parent = nullptr);

    QString home() const;

    // Scan "S" current with the fixture rows (`mixed`) or with none.
    Q_INVOKABLE void showRows(bool mixed);
    Q_INVOKABLE void setCurrentScan(const QString& id);
    // Scan "S" current with the model library's rows (ModelLibraryRows), and
    // the fixture rows too when `others`; the paths of `locked` protected.
    Q_INVOKABLE void showModels(bool others, const QStringList& locked = {});
    // The protected list's file holds what is no list: every row is locked.
    Q_INVOKABLE void breakProtection();
    // The fixture model paths by tool: "ollama", "huggingFace", "mlx", "lmStudio".
    Q_INVOKABLE QString modelPath(const QString& tool) const;
    Q_INVOKABLE void setRefreshing(bool refreshing, bool devCaches);
    // One row's facts: a path (absolute or "docker://…"), its tier text, its
    // size, whether the warning is asked for and whether the row is locked.
    Q_INVOKABLE QVariantMap rowFacts(const QString& path, const QString& tier, double bytes,
                                     bool showsConsequence, bool locked) const;

Q_SIGNALS:
    void stateChanged();

private:
    QObject* state_ = nullptr;
};

}  // namespace velmora::test
