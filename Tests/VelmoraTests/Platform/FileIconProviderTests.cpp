// The icon a file shows: from its name, except where the path is no file to open.
#include <sys/stat.h>

#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/FileIconProvider.hpp"
#include "Platform/Symbols.hpp"

namespace velmora::test {

namespace {

class FileIconProviderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Symbols::ensureIconTheme(); }

    // A pipe named like a text file is shown as no text document; a real
    // text file and a folder keep their icons.
    void aPipeIsNoDocument() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath(QStringLiteral("x.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString textIcon = FileIconProvider::iconName(text);
        QVERIFY2(textIcon.startsWith(QStringLiteral("text-")), qPrintable(textIcon));
        const QString pipeIcon = FileIconProvider::iconName(pipe);
        QVERIFY2(!pipeIcon.startsWith(QStringLiteral("text-")), qPrintable(pipeIcon));
        QVERIFY2(QIcon::hasThemeIcon(pipeIcon), qPrintable(pipeIcon));
        QCOMPARE(FileIconProvider::iconName(dir.path()), QStringLiteral("folder"));
    }
};

}  // namespace

VELMORA_APP_TEST("FileIconProvider", FileIconProviderTests)

}  // namespace velmora::test

#include "FileIconProviderTests.moc"
