// Files and a plan under names that would show something other than
// themselves (the table of PlantedNames.hpp, names that are not UTF-8
// included, which QML cannot spell), for the views' tests and the gallery:
// file rows of a stored scan in a ToolbarWorld's index, the visible form
// each view must show, and a reclaim session whose items, already-gone row
// and protected row carry those names. Registered as "PlantedNamesWorld".
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora {
class ReclaimSession;
}

namespace velmora::test {

class PlantedNamesWorld : public QObject {
    Q_OBJECT
    // The visible form of each name, in the table's order.
    Q_PROPERTY(QStringList shown READ shown CONSTANT)

public:
    explicit PlantedNamesWorld(QObject* parent = nullptr);
    ~PlantedNamesWorld() override;

    QStringList shown() const;
    // One file row per name in `folder`, the first the largest (`bytes`, then
    // a tenth less each), in the stored scan `id` of `toolbarWorld`.
    Q_INVOKABLE void addFiles(QObject* toolbarWorld, const QString& id, const QString& folder, double bytes);
    // A session of a plan over the names in `folder`: every name a Trash
    // move, largest first; the bidirectional one once more as already gone
    // and the line-break one as protected. It stays alive with the world.
    Q_INVOKABLE QObject* session(const QString& folder);

private:
    std::vector<std::shared_ptr<ReclaimSession>> sessions_;
    int files_ = 0;
};

}  // namespace velmora::test
