// Duplicate results for the Duplicates views: a model of its own (its
// searches never run) filled with a scene's result, a list model over it
// with a fixed home and clock. Scenes: "rows" (a three-file clone set, two
// clone sets of two files, an eligible pair, a pair that is not eligible, a
// file named "<b>x.txt", dated and undated files), "expanded" (the rows with
// the three-file clone set, the eligible pair and the Trash-only pair open),
// "bar" (two picks and three refusals), "swaps" (an empty result with two
// unfinished swaps), "empty", "progress" (a search held at its hashing
// stage), "huge" (5,000 pairs) and "planted" (a pair and a swap left over
// under each planted name that is UTF-8, every pair open). A search the page starts waits
// until the world goes. Registered as "DuplicatesWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>

namespace velmora {
class DuplicatesModel;
class DuplicateGroupListModel;
}  // namespace velmora

namespace velmora::test {

class DuplicatesWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model READ model CONSTANT)

public:
    explicit DuplicatesWorld(QObject* parent = nullptr);
    ~DuplicatesWorld() override;

    QObject* model() const;
    Q_INVOKABLE void scene(const QString& name);
    // Points a view's list model at this world's model, home and clock.
    Q_INVOKABLE void attach(QObject* listModel);
    Q_INVOKABLE int selectedCount() const;
    Q_INVOKABLE QString keptOf(const QString& groupId) const;
    Q_INVOKABLE QString modeOf(const QString& groupId) const;

    struct Hold;

private:
    std::shared_ptr<Hold> hold_;
    std::unique_ptr<DuplicatesModel> model_;
};

}  // namespace velmora::test
