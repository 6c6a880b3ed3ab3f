// Files and a plan under names that would show something other than
// themselves (the table of PlantedNames.hpp, names that are not UTF-8
// included, which QML cannot spell), for the views' tests and the gallery:
// file rows and developer-cache rows of a stored scan in a ToolbarWorld's
// index, the visible form each view must show, and a
// reclaim session whose items, already-gone row and protected row carry those
// names. With `everyName` the world plants, after the table's names, those
// that would pass for another name or hide a character (everyPlantedName).
// It also plants the table's application names: their rollups and files in
// the stored scan, and the removal of each application as a plan to review.
// It judges what a view shows by the one visible-name form
// (VisibleName::of): see rawIn. Registered as "PlantedNamesWorld".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace velmora {
class QuickLookController;
class ReclaimSession;
}  // namespace velmora

namespace velmora::test {

// The table's planted names, then its look-alikes (separators, isolates,
// characters that draw nothing, spaces at a name's ends, a slash's
// look-alike, emoji joined as one) and a name of 250 bytes: bytes as on
// disk.
const std::vector<std::string>& everyPlantedName();

class PlantedNamesWorld : public QObject {
    Q_OBJECT
    // Whether the world plants every name, or the table's alone (the default).
    Q_PROPERTY(bool everyName MEMBER everyName_ NOTIFY everyNameChanged)
    // The visible form of each name planted, in order (VisibleName::of).
    Q_PROPERTY(QStringList shown READ shown NOTIFY everyNameChanged)
    // The visible form of each application name of the table, in order.
    Q_PROPERTY(QStringList appsShown READ appsShown CONSTANT)

public:
    explicit PlantedNamesWorld(QObject* parent = nullptr);
    ~PlantedNamesWorld() override;

    QStringList shown() const;
    QStringList appsShown() const;
    // One file row per name in `folder`, the first the largest (`bytes`, then
    // a tenth less each), in the stored scan `id` of `toolbarWorld`.
    Q_INVOKABLE void addFiles(QObject* toolbarWorld, const QString& id, const QString& folder, double bytes);
    // Developer-cache rows of the stored scan `id` of `toolbarWorld`: one
    // cache folder per name in `folder` (titled by its name, the first the
    // largest), of one detector, which the views group under one header.
    Q_INVOKABLE void addDevCaches(QObject* toolbarWorld, const QString& id, const QString& folder);
    // One application per name of the table's applications in the stored
    // scan `id` of `toolbarWorld`: its rollup (the first the largest) and
    // ten small files of its own in `folder`. Before the scan is loaded.
    Q_INVOKABLE void addApps(QObject* toolbarWorld, const QString& id, const QString& folder);
    // {bundleId, name, bytes} of the application at `index`, as the
    // drill-down sheet is opened with it.
    Q_INVOKABLE QVariantMap app(int index) const;
    // A session of the removal of the application at `index`: its Flatpak
    // folder, which flatpak uninstalls, and its data folder in `folder`,
    // blocked while it runs as the plan says when it is about to run.
    Q_INVOKABLE QObject* removal(const QString& folder, int index);
    // A session of a plan over the names in `folder`: every name a Trash
    // move, largest first; the bidirectional one once more as already gone
    // and the line-break one as protected. It stays alive with the world.
    Q_INVOKABLE QObject* session(const QString& folder);
    // The path of the name at `index` in `folder`, as the Qt string a view
    // is given (bytes that are not UTF-8 become U+FFFD).
    Q_INVOKABLE QString pathOf(const QString& folder, int index) const;
    // A preview (a QuickLookController of the world's own) showing a text
    // file under the name at `index`, made in the world's temporary folder.
    Q_INVOKABLE QObject* preview(int index);
    // Whether the name at `index` is UTF-8, so that a Qt string can name it.
    Q_INVOKABLE bool isText(int index) const;

    // What in a text on screen the visible-name form would have written out
    // and the view left raw, in words; empty when nothing. A character is
    // raw when VisibleName::of changes it between two letters (the
    // backslash of an escape excepted; a line break or tab, which a view's
    // own text may hold, only within a planted name); a U+FFFD stands for a
    // byte a view lost; and a planted file or application name whose visible
    // form differs from it must not appear whole as it is (one that ends in a
    // space, say).
    Q_INVOKABLE QString rawIn(const QString& text) const;

Q_SIGNALS:
    void everyNameChanged();

private:
    const std::vector<std::string>& names() const;

    QTemporaryDir dir_;
    std::vector<std::shared_ptr<ReclaimSession>> sessions_;
    std::vector<std::unique_ptr<QuickLookController>> previews_;
    int files_ = 0;
    bool everyName_ = false;
};

}  // namespace velmora::test
