// Projects for the Projects views. Rows: fixture records drawn as the rows'
// maps with a fixed home ("/home/user") and clock — "sizing" (no git facts
// yet), "ready" (2 GB of build output in a 5 GB repository, committed 3 days
// ago), "noTotal" (build output without a whole size), "nothing" (no build
// folders, no commits), "unverified" (git not installed, no date),
// "lowerBound" (a walk that stopped early) and "mixed" (a freeable, a tracked
// and an in-use folder, changes and no remote). The page: a model of its own
// whose checks answer at once with the scene's records — "list" (every
// fixture record and two idle ones), "empty" (none), "huge" (2,000 records),
// "truncated" (the list, with the repository limit hit) — or, in "loading",
// hold until the world goes. setLeftOut puts refusals in as a review leaves
// them; holdReview makes the next review's re-check wait until releaseReview
// and then refuse every picked folder as already gone; attach gives a page's controller the world's home and clock. Registered as "ProjectsWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velmora {
class ProjectsModel;
}

namespace velmora::test {

class ProjectsWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names CONSTANT)
    Q_PROPERTY(QObject* model READ model CONSTANT)

public:
    explicit ProjectsWorld(QObject* parent = nullptr);
    ~ProjectsWorld() override;

    QStringList names() const;
    QObject* model() const;
    Q_INVOKABLE QVariantMap row(const QString& name) const;
    Q_INVOKABLE void scene(const QString& name);
    Q_INVOKABLE void setLeftOut(int count);
    Q_INVOKABLE void holdReview();
    Q_INVOKABLE void releaseReview();
    Q_INVOKABLE int checks() const;
    // Points a page's controller at this world's home and clock.
    Q_INVOKABLE void attach(QObject* controller) const;

    struct Script;

private:
    std::shared_ptr<Script> script_;
    std::unique_ptr<ProjectsModel> model_;
};

}  // namespace velmora::test
