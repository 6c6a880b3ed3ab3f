/*
 * Turns a scene's name into a real model or preview controller working on made-up data. A scene's
 * model gets a query that ignores the index and the filter and returns fixed rows, throws, or
 * blocks until it is stopped. A preview scene first writes its file into the temporary folder,
 * then has a controller show it. Both kinds of object are kept in the world's vectors while
 * callers get plain pointers. Teardown drops these objects first, then waits for the shared thread
 * pool, and touches the environment variables last.
 */
#include "LargeFilesWorld.hpp"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QUrl>

#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "Features/QuickLook/QuickLookController.hpp"
#include "Model/Date.hpp"
#include "Platform/DesktopThumbnails.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

using Rows = std::vector<LargeFileRow>;

// Added `daysOld` days before now, as the rows' ages count (none when negative).
LargeFileRow row(const std::string& path, std::int64_t bytes, LargeFileKind kind, int daysOld) {
    LargeFileRow made{path, bytes};
    made.kind = kind;
    // Zero days gives the present moment, while a negative age leaves addedAt as the row type
    // initialises it. The cast is needed because the system clock may tick finer than Date, and
    // chrono does not narrow implicitly.
    if (daysOld >= 0)
        made.addedAt = std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now()) -
                       std::chrono::days(daysOld);
    return made;
}

// Under the scene's home folder: the state refuses another user's home.
Rows kinds(const std::string& home) {
    // The rows run from the largest (8.4 GB) to the smallest (0.9 GB). The longer list and the
    // models scene build on this order, so a new row belongs at its place by size.
    return {
        row(home + "/Videos/Holiday 2024 - the whole trip, uncut.mov", 8'400'000'000, LargeFileKind::video,
            400),
        row(home + "/Downloads/debian-12.5.0-amd64-DVD-1.iso", 3'900'000'000, LargeFileKind::diskImage,
            90),
        row(home + "/.local/share/flatpak/app/org.blender.Blender", 2'100'000'000, LargeFileKind::app, 30),
        row(home + "/Pictures/Wedding RAW files.tar", 1'800'000'000, LargeFileKind::archive, -1),
        row(home + "/Documents/Backups/projects-2023.tar.gz", 1'200'000'000, LargeFileKind::archive, 800),
        row(home + "/VirtualMachines/win11/disk0.vmdk", 900'000'000, LargeFileKind::other, 5)};
}

Rows many(const std::string& home) {
    Rows rows = kinds(home);
    // Adds 234 captures to the six basic rows, 240 in all. Sizes fall by 1 MB a row from
    // 850,000,000 to 617,000,000 bytes, so they continue below the 900 MB row and the whole list
    // stays in descending order.
    for (int i = 0; i < 234; ++i) {
        rows.push_back(row(home + "/Videos/Captures/capture-" + std::to_string(1000 + i) + ".mkv",
                           850'000'000 - i * 1'000'000, LargeFileKind::video, i * 3));
    }
    return rows;
}

// A file of 48 MiB that starts as an MP4 does (its first box), then holds
// nothing a decoder understands.
void writeVideo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // The literal is split after \x18 because the "f" that follows is a hex digit and would be
    // read as part of the escape. The box's size field, 0x18, is the same 24 bytes.
    file.write(QByteArray("\0\0\0\x18"
                          "ftypmp42\0\0\0\0mp42isom",
                          24));
    file.resize(48 * 1024 * 1024);
}

// The models scene's store files, below the world's folder.
std::string ollamaBlob(const QString& folder) {
    // The 64 repeated digits must match the digest in the manifest that the models scene writes,
    // where "sha256:" stands in place of "sha256-". Rows, written files and storeFiles() all take
    // the path from here, so they cannot drift apart.
    return folder.toStdString() + "/ollama/models/blobs/sha256-" + std::string(64, 'e');
}
std::string hubBlob(const QString& folder) {
    return folder.toStdString() + "/huggingface/hub/models--TinyLlama--TinyLlama-1.1B/blobs/" +
           std::string(64, 'f');
}

void writeText(const std::string& path, const QByteArray& text) {
    // QFile does not create missing folders, so the parents are made first. A failed open leaves
    // no file and reports nothing.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

}  // namespace

LargeFilesWorld::LargeFilesWorld(QObject* parent) : QObject(parent) {}

LargeFilesWorld::~LargeFilesWorld() {
    models_.clear();
    previews_.clear();
    // The wait must happen here: members are destroyed in reverse order, so dir_ would delete its
    // files before pool_'s own destructor waited for tasks that may still be reading them.
    pool_.waitForDone();
    for (const auto& [name, value] : savedVariables_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

// Only builds the paths; the files exist once the models scene has been requested.
QStringList LargeFilesWorld::storeFiles() const {
    return {QString::fromStdString(ollamaBlob(dir_.path())), QString::fromStdString(hubBlob(dir_.path()))};
}

QObject* LargeFilesWorld::model(const QString& scene) {
    const std::string home = HomeFolder::path();
    const QString folder = dir_.path();
    // The scene, home and folder are captured by value because the query outlives this call's
    // local variables.
    LargeFilesModel::Query query = [scene, home, folder](IndexStore&, const std::string&,
                                                         const LargeFilesFilter&, std::int64_t,
                                                         const LargeFilesQuery::Options& options) -> Rows {
        if (scene == QStringLiteral("failed")) throw std::runtime_error("The index could not be read.");
        if (scene == QStringLiteral("empty")) return {};
        if (scene == QStringLiteral("loading")) {
            // Half read, then waits for the page to stop it.
            if (options.onUpdate) options.onUpdate({{}, 50, 100, false});
            std::mutex mutex;
            // The _any variant is used because it can wait on a stop token. The predicate is
            // constantly false and nothing notifies, so only a stop request ends the wait; the
            // mutex guards no data and is there because the wait requires a lock.
            std::condition_variable_any stopped;
            std::unique_lock lock(mutex);
            stopped.wait(lock, options.stop, [] { return false; });
            return {};
        }
        if (scene == QStringLiteral("models")) {
            Rows rows = kinds(home);
            // Inserting at 1 and then at 2 keeps the sizes descending: 8.4, 4.66, 4.4, then 3.9
            // GB. The second position counts on the first insertion having been made.
            rows.insert(rows.begin() + 1, row(ollamaBlob(folder), 4'661'224'676, LargeFileKind::other, 60));
            rows.insert(rows.begin() + 2, row(hubBlob(folder), 4'400'000'000, LargeFileKind::other, 45));
            return rows;
        }
        return scene == QStringLiteral("full") ? many(home) : kinds(home);
    };
    // The store files and variables are put in place before the model is constructed, so they are
    // there whenever it looks for them.
    if (scene == QStringLiteral("models")) {
        // A model pulled with Ollama (its manifest names the blob) and the
        // same weights in the Hugging Face cache; no `ollama` program.
        const std::string models = folder.toStdString() + "/ollama/models";
        writeText(models + "/manifests/registry.ollama.ai/library/tinyllama/latest",
                  QByteArray(R"({"layers":[{"digest":"sha256:)") + QByteArray(64, 'e') +
                      R"(","size":4661224676,"mediaType":"application/vnd.ollama.image.model"}]})");
        // Each blob is just the four-byte GGUF signature. The gigabytes come from the scripted
        // rows, and the Ollama row's 4,661,224,676 bytes repeat the size in the manifest.
        writeText(ollamaBlob(folder), "GGUF");
        writeText(hubBlob(folder), "GGUF");
        const std::vector<std::pair<QByteArray, QByteArray>> variables{
            {"OLLAMA_MODELS", QByteArray::fromStdString(models)},
            {"HF_HUB_CACHE", (folder + QStringLiteral("/huggingface/hub")).toLocal8Bit()}};
        for (const auto& [name, value] : variables) {
            // An unset variable is recorded as nullopt because qgetenv alone returns an empty
            // array both for unset and for empty.
            savedVariables_.emplace_back(name, qEnvironmentVariableIsSet(name.constData())
                                                   ? std::optional<QByteArray>(qgetenv(name.constData()))
                                                   : std::nullopt);
            qputenv(name.constData(), value);
        }
    }
    models_.push_back(std::make_unique<LargeFilesModel>(std::move(query), home));
    auto* made = models_.back().get();
    // The query returns nothing here whatever the filter is; setting a kind and a minimum size
    // makes this an empty result with a filter in force.
    if (scene == QStringLiteral("empty")) {
        auto filter = made->filter;
        filter.kind = LargeFileKind::archive;
        filter.minSize = LargeFileMinSize::gb1;
        made->setFilter(filter);
    }
    return made;
}

QString LargeFilesWorld::home() const {
    return QString::fromStdString(HomeFolder::path());
}

QObject* LargeFilesWorld::preview(const QString& scene) {
    const QString folder = dir_.path();
    // The scene's own thumbnail cache, empty but for the video-frame scene.
    const QString thumbnails = folder + QStringLiteral("/thumbnails");
    QString path;
    if (scene == QStringLiteral("image")) {
        path = folder + QStringLiteral("/sunset.png");
        // QImage leaves new pixels uninitialised, so the gradient fill has to cover the whole
        // rectangle.
        QImage image(960, 600, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 600);
        sky.setColorAt(0, QColor(40, 30, 90));
        sky.setColorAt(0.6, QColor(230, 120, 60));
        sky.setColorAt(1, QColor(30, 20, 40));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor(255, 210, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(480, 380), 90, 90);
        // Painting has to be finished before the image is saved.
        painter.end();
        image.save(path);
    } else if (scene == QStringLiteral("text")) {
        path = folder + QStringLiteral("/backup-tool.desktop");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(
                "[Desktop Entry]\nType=Application\nName=Backup tool\n"
                "Comment=Copies the home folder to the external disk\n"
                "Exec=sh -c 'rsync -a ~/ /media/backup/'\nIcon=drive-harddisk\nTerminal=false\n");
        }
    } else if (scene == QStringLiteral("video")) {
        // An MP4's first box: the window shows the icon with the file's facts.
        path = folder + QStringLiteral("/holiday.mp4");
        writeVideo(path);
    } else if (scene == QStringLiteral("video-frame")) {
        // The same file once the desktop's thumbnailer has saved its frame.
        path = folder + QStringLiteral("/holiday.mp4");
        writeVideo(path);
        QImage frame(512, 288, QImage::Format_RGB32);
        QPainter painter(&frame);
        QLinearGradient sea(0, 0, 0, 288);
        sea.setColorAt(0, QColor(120, 180, 230));
        sea.setColorAt(0.55, QColor(40, 110, 170));
        sea.setColorAt(1, QColor(230, 200, 150));
        painter.fillRect(frame.rect(), sea);
        painter.end();
        // By the freedesktop thumbnail convention, a cached picture counts only if its URI and
        // modification time match the original. The time is therefore read after the video is
        // written. The encoded URI is pure ASCII, so Latin-1 loses nothing.
        frame.setText(QStringLiteral("Thumb::URI"),
                      QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
        frame.setText(QStringLiteral("Thumb::MTime"),
                      QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
        // The x-large folder is for thumbnails of up to 512 pixels a side, which the 512 by 288
        // frame fits. Saving would not create the folder.
        QDir().mkpath(thumbnails + QStringLiteral("/x-large"));
        frame.save(thumbnails + QStringLiteral("/x-large/") + DesktopThumbnails::fileName(path), "PNG");
    } else {
        // Any other scene name ends here. Despite its suffix this is a FIFO, and an ordinary
        // blocking open for reading would wait for a writer, which nothing here provides. On a
        // repeated call mkfifo fails and the existing FIFO is used.
        path = folder + QStringLiteral("/x.txt");
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
    }
    previews_.push_back(std::make_unique<QuickLookController>(&pool_));
    // The thumbnail folder is set before show(), so that the lookup for this file already uses the
    // scene's cache.
    previews_.back()->setThumbnails(thumbnails);
    previews_.back()->show(path);
    return previews_.back().get();
}

}  // namespace velmora::test
