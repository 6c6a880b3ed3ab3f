// The preview of one file, never run and never waited on: a PNG shows its
// image, a .desktop file its text (nothing is started), a FIFO named x.txt,
// a link to a file, a folder, a missing path, a broken image and binary
// bytes the icon with the name and size; text cut at 64 KiB inside a
// multi-byte letter still shows. A video, a folder and a FIFO show their
// type and dates beside the icon, or the frame the desktop's thumbnail
// cache holds for it when that names the file and its time. The shared
// window's controller: a show
// loads on the pool and raises, a newer show drops the older read, close
// forgets the file; Escape closes the window.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include "AppTestRegistry.hpp"
#include "Design/DesignRuntime.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/QuickLook/QuickLookController.hpp"
#include "Features/QuickLook/QuickLookPreview.hpp"
#include "Platform/DesktopThumbnails.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

QString q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The entry's own modification time (a link's own), in whole seconds.
bool stampModified(const std::filesystem::path& path, long long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// What the index and every list count for an entry: its allocated bytes.
std::int64_t onDisk(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

// A thumbnail as the desktop saves one: a PNG of the given width in a size
// folder of the cache, naming a file's URI and modification time.
bool saveThumbnail(const std::filesystem::path& cache, const char* size, const QString& nameOf,
                   const QString& uri, long long mtime, int width) {
    QImage frame(width, width * 9 / 16, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    frame.setText(QStringLiteral("Thumb::URI"), uri);
    frame.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    std::filesystem::create_directories(cache / size);
    return frame.save(q(cache / size) + QLatin1Char('/') + DesktopThumbnails::fileName(nameOf), "PNG");
}

// An MP4's first box, then bytes no decoder here understands.
std::string mp4Bytes() {
    return std::string("\0\0\0\x18"
                       "ftypmp42\0\0\0\0mp42isom",
                       24) +
           std::string(4000, '\x01');
}

}  // namespace

class QuickLookPreviewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void imagesAndText() {
        TempDir dir;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(q(dir.path() / "shot.png")));
        const auto image = QuickLookPreview::read(q(dir.path() / "shot.png"));
        QCOMPARE(image.kind, QuickLookPreview::Kind::image);
        QCOMPARE(image.image.size(), QSize(40, 30));
        QCOMPARE(image.name, QStringLiteral("shot.png"));
        // The size the file's row beside it shows: allocated, not logical.
        QCOMPARE(image.bytes, onDisk(dir.path() / "shot.png"));
        QVERIFY(image.bytes != static_cast<std::int64_t>(std::filesystem::file_size(dir.path() / "shot.png")));

        // A launcher shows as text; reading it starts nothing.
        const std::string marker = (dir.path() / "ran").string();
        const std::string launcher =
            "[Desktop Entry]\nType=Application\nName=Tool\nExec=touch " + marker + "\n";
        writeFile(dir.path() / "tool.desktop", launcher);
        std::filesystem::permissions(dir.path() / "tool.desktop", std::filesystem::perms::owner_all);
        const auto text = QuickLookPreview::read(q(dir.path() / "tool.desktop"));
        QCOMPARE(text.kind, QuickLookPreview::Kind::text);
        QCOMPARE(text.text, QString::fromStdString(launcher));
        QVERIFY(!std::filesystem::exists(marker));

        // 70 KiB of text whose 64 KiB cut falls inside a two-byte letter.
        std::string long_(QuickLookPreview::textLimit - 1, 'a');
        long_ += "\xc3\xa9";
        long_ += std::string(6000, 'b');
        writeFile(dir.path() / "long.txt", long_);
        const auto cut = QuickLookPreview::read(q(dir.path() / "long.txt"));
        QCOMPARE(cut.kind, QuickLookPreview::Kind::text);
        QCOMPARE(cut.text.size(), static_cast<qsizetype>(QuickLookPreview::textLimit - 1));
    }

    void everythingElseShowsTheIcon() {
        TempDir dir;
        writeFile(dir.path() / "target.bin", std::string(5000, 'z'));
        std::filesystem::create_symlink(dir.path() / "target.bin", dir.path() / "link.bin");
        QVERIFY(::mkfifo((dir.path() / "x.txt").c_str(), 0600) == 0);
        writeFile(dir.path() / "broken.png",
                  std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0'));
        writeFile(dir.path() / "data.bin", std::string("text\0with\0zeros", 15));
        std::filesystem::create_directory(dir.path() / "folder");
        writeFile(dir.path() / "empty.txt", "");

        struct Case {
            const char* name;
            std::int64_t bytes;
        };
        for (const Case& each : {Case{"link.bin", onDisk(dir.path() / "link.bin")}, Case{"x.txt", 0},
                                 Case{"broken.png", onDisk(dir.path() / "broken.png")},
                                 Case{"data.bin", onDisk(dir.path() / "data.bin")}, Case{"missing.txt", 0},
                                 Case{"empty.txt", 0}}) {
            // The FIFO has no writer: the read returns at once all the same.
            const auto preview = QuickLookPreview::read(q(dir.path() / each.name));
            QVERIFY2(preview.kind == QuickLookPreview::Kind::icon, each.name);
            QCOMPARE(preview.name, QString::fromLatin1(each.name));
            QCOMPARE(preview.bytes, each.bytes);
            QVERIFY(preview.image.isNull());
        }
        QCOMPARE(QuickLookPreview::read(q(dir.path() / "folder")).kind, QuickLookPreview::Kind::icon);
    }

    // What cannot be drawn shows its facts: the type read from the name or
    // the first bytes, and the entry's own dates.
    void aFileWithoutAPreviewShowsItsFacts() {
        TempDir dir;
        const std::string mp4 = mp4Bytes();
        writeFile(dir.path() / "holiday.mp4", mp4);
        writeFile(dir.path() / "clip", mp4);
        std::filesystem::create_directory(dir.path() / "folder");
        QVERIFY(::mkfifo((dir.path() / "pipe").c_str(), 0600) == 0);

        struct Case {
            const char* name;
            const char* type;
            long long modified;
        };
        for (const Case& each :
             {Case{"holiday.mp4", "video/mp4", 1600000000}, Case{"clip", "video/mp4", 1500000000},
              Case{"folder", "inode/directory", 1400000000}, Case{"pipe", "inode/fifo", 1300000000}}) {
            const auto path = dir.path() / each.name;
            QVERIFY(stampModified(path, each.modified));
            const auto preview = QuickLookPreview::read(q(path));
            QVERIFY2(preview.kind == QuickLookPreview::Kind::icon, each.name);
            const QString expected =
                QMimeDatabase().mimeTypeForName(QString::fromLatin1(each.type)).comment();
            QVERIFY2(!expected.isEmpty(), each.type);
            QCOMPARE(preview.typeName, expected);
            QVERIFY2(preview.modified == dateFromUnix(each.modified, 0), each.name);
            QCOMPARE(preview.created.has_value(), hasBirthTime(path));
        }
        const auto missing = QuickLookPreview::read(q(dir.path() / "missing.mp4"));
        QCOMPARE(missing.typeName, QString());
        QVERIFY(!missing.modified && !missing.created);

        // The window's texts: the type, and the date with its year.
        QThreadPool pool;
        QuickLookController controller(&pool);
        controller.show(q(dir.path() / "holiday.mp4"));
        pool.waitForDone();
        QVERIFY(QTest::qWaitFor([&] { return controller.kind() != QStringLiteral("loading"); }, 10000));
        QCOMPARE(controller.kind(), QStringLiteral("icon"));
        QCOMPARE(controller.typeName(),
                 QMimeDatabase().mimeTypeForName(QStringLiteral("video/mp4")).comment());
        QVERIFY2(controller.modifiedText().contains(QStringLiteral("2020")),
                 qPrintable(controller.modifiedText()));
        QCOMPARE(controller.createdText().isEmpty(), !hasBirthTime(dir.path() / "holiday.mp4"));
    }

    // A video shows the frame the desktop's thumbnailer saved, the largest
    // size there is; a thumbnail for another time or another file is never
    // shown, and text stays text.
    void aVideoShowsTheDesktopsThumbnail() {
        TempDir dir;
        const std::string mp4 = mp4Bytes();
        const auto cache = dir.path() / "thumbnails";
        const long long when = 1600000000;
        struct Case {
            const char* name;
            const char* size;
            long long thumbMtime;
            const char* thumbFor;  // the file the thumbnail names; null for the file itself
            int width;             // of the image shown; 0 for the icon
        };
        for (const Case& each : {Case{"holiday.mp4", "large", when, nullptr, 256},
                                 Case{"stale.mp4", "large", when - 60, nullptr, 0},
                                 Case{"other.mp4", "large", when, "elsewhere.mp4", 0},
                                 Case{"bare.mp4", nullptr, 0, nullptr, 0}}) {
            const auto path = dir.path() / each.name;
            writeFile(path, mp4);
            QVERIFY(stampModified(path, when));
            if (each.size != nullptr) {
                const QString named = each.thumbFor ? q(dir.path() / each.thumbFor) : q(path);
                QVERIFY(saveThumbnail(cache, each.size, q(path),
                                      QUrl::fromLocalFile(named).toString(QUrl::FullyEncoded),
                                      each.thumbMtime, 256));
            }
            const auto preview = QuickLookPreview::read(q(path), q(cache));
            if (each.width == 0) {
                QVERIFY2(preview.kind == QuickLookPreview::Kind::icon, each.name);
                QVERIFY(preview.image.isNull());
            } else {
                QVERIFY2(preview.kind == QuickLookPreview::Kind::image, each.name);
                QCOMPARE(preview.image.width(), each.width);
            }
            QCOMPARE(preview.typeName,
                     QMimeDatabase().mimeTypeForName(QStringLiteral("video/mp4")).comment());
        }
        // The largest size folder wins; no cache folder means no thumbnail.
        const auto both = dir.path() / "both.mp4";
        writeFile(both, mp4);
        QVERIFY(stampModified(both, when));
        const QString uri = QUrl::fromLocalFile(q(both)).toString(QUrl::FullyEncoded);
        QVERIFY(saveThumbnail(cache, "normal", q(both), uri, when, 128));
        QVERIFY(saveThumbnail(cache, "x-large", q(both), uri, when, 512));
        QCOMPARE(QuickLookPreview::read(q(both), q(cache)).image.width(), 512);
        QCOMPARE(QuickLookPreview::read(q(both), QString()).kind, QuickLookPreview::Kind::icon);
        // Text with a thumbnail of its own still shows its text.
        writeFile(dir.path() / "notes.txt", "words");
        QVERIFY(stampModified(dir.path() / "notes.txt", when));
        QVERIFY(saveThumbnail(cache, "large", q(dir.path() / "notes.txt"),
                              QUrl::fromLocalFile(q(dir.path() / "notes.txt")).toString(QUrl::FullyEncoded),
                              when, 256));
        QCOMPARE(QuickLookPreview::read(q(dir.path() / "notes.txt"), q(cache)).kind,
                 QuickLookPreview::Kind::text);

        // The window reads the cache under XDG_CACHE_HOME.
        const QByteArray saved = qgetenv("XDG_CACHE_HOME");
        const bool had = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(q(dir.path())));
        QCOMPARE(DesktopThumbnails::folder(), q(cache));
        QThreadPool pool;
        QuickLookController controller(&pool);
        controller.show(q(dir.path() / "holiday.mp4"));
        pool.waitForDone();
        QVERIFY(QTest::qWaitFor([&] { return controller.kind() != QStringLiteral("loading"); }, 10000));
        if (had)
            qputenv("XDG_CACHE_HOME", saved);
        else
            qunsetenv("XDG_CACHE_HOME");
        QCOMPARE(controller.kind(), QStringLiteral("image"));
    }

    void escapeClosesTheWindow() {
        TempDir dir;
        writeFile(dir.path() / "a.txt", "first");
        QThreadPool pool;
        QuickLookController controller(&pool);
        QQmlEngine engine;
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/Velmora/Features/QuickLook/QuickLookWindow.qml")));
        std::unique_ptr<QObject> made(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&controller)}}));
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        QVERIFY2(window != nullptr, qPrintable(component.errorString()));
        controller.show(q(dir.path() / "a.txt"));
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!controller.shown());
        QTRY_VERIFY(!window->isVisible());
        pool.waitForDone();
    }

    void theControllerShowsOneFileAtATime() {
        TempDir dir;
        writeFile(dir.path() / "a.txt", "first");
        writeFile(dir.path() / "b.txt", "second");
        QThreadPool pool;
        QuickLookController controller(&pool);
        QVERIFY(!controller.shown());
        controller.show(QUrl::fromLocalFile(q(dir.path() / "a.txt")).toString());
        QVERIFY(controller.shown());
        QCOMPARE(controller.kind(), QStringLiteral("loading"));
        QCOMPARE(controller.name(), QStringLiteral("a.txt"));
        QCOMPARE(controller.raises(), 1);
        // The newer file wins, whichever read ends first.
        controller.show(q(dir.path() / "b.txt"));
        QCOMPARE(controller.raises(), 2);
        pool.waitForDone();
        QVERIFY(QTest::qWaitFor([&] { return controller.kind() != QStringLiteral("loading"); }, 10000));
        QCoreApplication::processEvents();
        QCOMPARE(controller.kind(), QStringLiteral("text"));
        QCOMPARE(controller.text(), QStringLiteral("second"));
        QCOMPARE(controller.path(), q(dir.path() / "b.txt"));
        QCOMPARE(controller.sizeText(), QString::fromStdString(formatBytes(onDisk(dir.path() / "b.txt"))));

        // Closed while a read runs: the late answer shows nothing.
        controller.show(q(dir.path() / "a.txt"));
        controller.close();
        pool.waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!controller.shown());
        QCOMPARE(controller.text(), QString());
        QCOMPARE(controller.name(), QString());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("QuickLookPreview", velmora::test::QuickLookPreviewTests)
#include "QuickLookPreviewTests.moc"
