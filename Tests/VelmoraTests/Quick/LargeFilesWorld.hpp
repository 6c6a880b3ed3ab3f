// Large Files models over a scripted index read, for the page's gallery
// scenes: rows of every kind, a long list, nothing, a read still running
// (half read, until the page stops it) and a failed read; and preview
// controllers showing a picture, a text and a FIFO (the icon) written into
// the world's own folder; and, for the models scene, an Ollama store and a
// Hugging Face cache in the world's folder (the stores' variables point
// there while the world lives). Registered as "LargeFilesWorld".
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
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

    // kinds, full, empty, loading, failed, models.
    Q_INVOKABLE QObject* model(const QString& scene);
    // The models scene's Ollama blob and Hugging Face blob.
    Q_INVOKABLE QStringList storeFiles() const;
    // The home folder the rows lie in: the scene's own.
    Q_INVOKABLE QString home() const;
    // image, text, icon.
    Q_INVOKABLE QObject* preview(const QString& scene);

private:
    QThreadPool pool_;
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<LargeFilesModel>> models_;
    std::vector<std::unique_ptr<QuickLookController>> previews_;
    // The stores' variables as they were before the models scene set them.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> savedVariables_;
};

}  // namespace velmora::test
