// Large Files models over a scripted index read, for the page's gallery
// scenes: rows of every kind, a long list, nothing, a read still running
// (half read, until the page stops it) and a failed read; and preview
// controllers showing a picture, a text and a FIFO (the icon) written into
// the world's own folder. Registered as "LargeFilesWorld".
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class LargeFilesModel;
class QuickLookController;
}  // namespace velmora

namespace velmora::test {

class LargeFilesWorld : public QObject {
    Q_OBJECT

public:
    explicit LargeFilesWorld(QObject* parent = nullptr);
    ~LargeFilesWorld() override;

    // kinds, full, empty, loading, failed.
    Q_INVOKABLE QObject* model(const QString& scene);
    // The home folder the rows lie in: the scene's own.
    Q_INVOKABLE QString home() const;
    // image, text, icon.
    Q_INVOKABLE QObject* preview(const QString& scene);

private:
    QThreadPool pool_;
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<LargeFilesModel>> models_;
    std::vector<std::unique_ptr<QuickLookController>> previews_;
};

}  // namespace velmora::test
