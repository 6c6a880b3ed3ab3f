// The icons Flatpak applications export, over installations planted in a
// temporary home: the scalable icon first, else the smallest bitmap large
// enough, else the largest; the installation's export folder before the
// application's own; nothing for an id that is no application id or an
// application without icons. The image provider draws the icon at the size
// asked for, and an application's icon view shows it where it exists and
// the initial tile elsewhere.
#include <memory>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Components/AppIconInfo.hpp"
#include "Design/DesignRuntime.hpp"
#include "Platform/AppIconProvider.hpp"
#include "Platform/FlatpakAppIcon.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// A square PNG of `pixels` at the path, its folders made.
void plantPNG(const fs::path& path, int pixels) {
    // QImage::save makes no folders, so they must exist first.
    fs::create_directories(path.parent_path());
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // QVERIFY returns only from this helper: a failed save marks the test as failed, yet the
    // calling test runs on.
    QVERIFY(image.save(QString::fromStdString(path.string()), "PNG"));
}

void plantSVG(const fs::path& path) {
    fs::create_directories(path.parent_path());
    writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                    "<rect width=\"16\" height=\"16\" fill=\"blue\"/></svg>\n");
}

// A home whose user installation is <home>/.local/share/flatpak, as the process sees it.
struct FlatpakHome {
    // Must stay the first member: the members below are initialised from its path in this order,
    // and they are destroyed before it.
    TempDir dir;
    ScopedEnv home{"HOME", dir.path().string()};
    // With no value here the data folder falls back to .local/share under HOME; a value from the
    // tester's own session would lead the lookup away from the planted tree.
    ScopedEnv data{"XDG_DATA_HOME", std::nullopt};
    fs::path installation = dir.path() / ".local/share/flatpak";
    fs::path exported = installation / "exports/share/icons/hicolor";
    fs::path ownTheme(const std::string& id) const {
        return installation / "app" / id / "current/active/export/share/icons/hicolor";
    }
    // Names the installation explicitly for FlatpakAppIcon::file. AppIconProvider's calls are
    // given no places, so for them the two environment variables above matter.
    FlatpakInstallations places() const { return FlatpakInstallations::forHome(dir.path().string()); }
};

}  // namespace

// Each test builds its own FlatpakHome, so icons planted by one are never seen by another.
class FlatpakAppIconTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theBestExportedIconIsChosen() {
        FlatpakHome home;
        const std::string id = "org.example.Paint";
        plantPNG(home.exported / "48x48/apps" / (id + ".png"), 48);
        plantPNG(home.exported / "128x128/apps" / (id + ".png"), 128);
        // Larger than both icons of the wanted application: a search that ignored the file name
        // would return it for the 500 pixel request.
        plantPNG(home.exported / "256x256/apps/org.example.Other.png", 256);
        // A plain file beside the size folders, and next a size-less folder with nothing in it:
        // the search has to pass over both.
        writeFile(home.exported / "index.theme", "[Icon Theme]\n");
        fs::create_directories(home.exported / "symbolic/apps");
        struct Case {
            int pixels;
            const char* folder;
        };
        // 16 is met by both bitmaps, so the smaller, 48, wins; 48 is met exactly; 64 is too much
        // for 48 and takes 128; 500 is met by neither and falls back to the largest, 128.
        for (const Case each : {Case{16, "48x48"}, Case{48, "48x48"}, Case{64, "128x128"}, Case{500, "128x128"}}) {
            const auto found = FlatpakAppIcon::file(home.places(), id, each.pixels);
            QVERIFY2(found.has_value(), each.folder);
            QCOMPARE(QString::fromStdString(found->string()),
                     QString::fromStdString((home.exported / each.folder / "apps" / (id + ".png")).string()));
        }
        // A scalable icon wins at every size.
        plantSVG(home.exported / "scalable/apps" / (id + ".svg"));
        // The same request for 64 gave the 128 bitmap above, and that bitmap is still there.
        QCOMPARE(FlatpakAppIcon::file(home.places(), id, 64),
                 std::optional<fs::path>(home.exported / "scalable/apps" / (id + ".svg")));
    }

    void theApplicationsOwnExportsServeWhenTheInstallationHasNone() {
        FlatpakHome home;
        const std::string id = "org.example.Own";
        // The folder name carries a scale suffix: 64 at scale 2 is 128 real pixels. It must be
        // accepted as a size folder, since the 32 pixel icon is the wrong answer for 100.
        plantPNG(home.ownTheme(id) / "64x64@2/apps" / (id + ".png"), 128);
        plantPNG(home.ownTheme(id) / "32x32/apps" / (id + ".png"), 32);
        QCOMPARE(FlatpakAppIcon::file(home.places(), id, 100),
                 std::optional<fs::path>(home.ownTheme(id) / "64x64@2/apps" / (id + ".png")));
        // The installation's export, once there, comes first.
        plantPNG(home.exported / "32x32/apps" / (id + ".png"), 32);
        // The place is decided before the size: 32 pixels are too few for 100, and the
        // application's own 128 would be enough, yet the installation's icon is returned.
        QCOMPARE(FlatpakAppIcon::file(home.places(), id, 100),
                 std::optional<fs::path>(home.exported / "32x32/apps" / (id + ".png")));
    }

    void noIcon_data() {
        QTest::addColumn<QString>("id");
        // The one row with a well-formed id: its result depends on the misplaced files planted in
        // the test, while the other rows hold no application id.
        QTest::newRow("no icons at all") << QStringLiteral("org.example.Bare");
        QTest::newRow("no application id") << QStringLiteral("Paint");
        QTest::newRow("a hidden name") << QStringLiteral(".hidden");
        QTest::newRow("a path") << QStringLiteral("../../../../etc/org.x");
        QTest::newRow("empty") << QString();
    }
    void noIcon() {
        QFETCH(QString, id);
        FlatpakHome home;
        plantPNG(home.exported / "48x48/apps/org.example.Paint.png", 48);
        // Names that are no icon of the application: another size folder, another extension.
        plantPNG(home.exported / "weird/apps/org.example.Bare.png", 48);
        writeFile(home.exported / "48x48/apps/org.example.Bare.xpm", "x");
        plantPNG(home.dir.path() / "etc/org.x.png", 48);
        // The three ways to ask must agree, each with its own empty answer: no path, an empty
        // address, a null icon.
        QVERIFY(!FlatpakAppIcon::file(home.places(), id.toStdString(), 48));
        QCOMPARE(AppIconProvider::source(id), QString());
        QVERIFY(AppIconProvider::icon(id, QSize(32, 32)).isNull());
    }

    void theProviderDrawsTheIconAtTheSizeAskedFor() {
        FlatpakHome home;
        plantPNG(home.exported / "128x128/apps/org.example.Paint.png", 128);
        QCOMPARE(AppIconProvider::source(QStringLiteral("org.example.Paint")),
                 QStringLiteral("image://appicon/org.example.Paint"));
        AppIconProvider provider;
        QSize size;
        // The 128 pixel bitmap is scaled down to 44, and the size handed back is that of the drawn
        // image, not of the file.
        const QImage image = provider.requestImage(QStringLiteral("org.example.Paint"), &size, QSize(44, 44));
        QCOMPARE(image.size(), QSize(44, 44));
        QCOMPARE(size, QSize(44, 44));
        // A point near the middle; the planted image is one flat colour, so scaling leaves it
        // exactly red, and a blank image would fail here.
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
        // A file that is no image is no icon.
        writeFile(home.exported / "64x64/apps/org.example.Broken.png", "not a png");
        // Name and folder are right, so only the content can rule the file out. The address has to
        // be empty already here, because that is what stands for no icon.
        QCOMPARE(AppIconProvider::source(QStringLiteral("org.example.Broken")), QString());
    }

    void theIconViewShowsTheExportedIconElseTheTile() {
        FlatpakHome home;
        plantSVG(home.exported / "scalable/apps/org.example.Paint.svg");
        QQmlEngine engine;
        // Comes before setData, which compiles QML that imports Velmora.Design.
        DesignRuntime::prepare(engine);
        QQmlComponent component(&engine);
        // QML ids cannot be reached from C++, so the aliases expose both icons as properties of
        // the root. The seed carries the application id, and only the first one has an exported
        // icon.
        component.setData("import QtQuick\nimport Velmora.Design\nItem {\n"
                          "  property alias withIcon: withIcon\n  property alias without: without\n"
                          "  AppIcon { id: withIcon; name: \"Paint\"; seed: \"org.example.Paint\"; size: 22 }\n"
                          "  AppIcon { id: without; name: \"Editor\"; seed: \"com.example.editor\"; size: 22 }\n}\n",
                          QUrl(QStringLiteral("qrc:/AppIconProbe.qml")));
        // The caller owns what create returns. Declared after the engine, the root is destroyed
        // before it.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root != nullptr, qPrintable(component.errorString()));
        auto* withIcon = root->property("withIcon").value<QQuickItem*>();
        auto* without = root->property("without").value<QQuickItem*>();
        QVERIFY(withIcon->property("showsImage").toBool());
        // findChild goes by objectName, so the names used here must match those set inside
        // AppIcon.
        QVERIFY(withIcon->findChild<QQuickItem*>(QStringLiteral("appIconImage"))->isVisible());
        QVERIFY(!withIcon->findChild<QQuickItem*>(QStringLiteral("appInitialTile"))->isVisible());
        QVERIFY(!without->property("showsImage").toBool());
        QVERIFY(without->findChild<QQuickItem*>(QStringLiteral("appInitialTile"))->isVisible());
        QCOMPARE(without->implicitWidth(), 22.0);

        AppIconInfo info;
        info.setBundleId(QStringLiteral("org.example.Paint"));
        QCOMPARE(info.imageSource(), QStringLiteral("image://appicon/org.example.Paint"));
        // The same object is given another id: the address of the first must not linger when the
        // second has no icon.
        info.setBundleId(QStringLiteral("com.example.editor"));
        QCOMPARE(info.imageSource(), QString());
    }
};

}  // namespace velmora::test

// Stands outside the namespace, hence the qualified class name. The moc include after it is needed
// because a Q_OBJECT class is defined in this source file.
VELMORA_APP_TEST("FlatpakAppIcon", velmora::test::FlatpakAppIconTests)
#include "FlatpakAppIconTests.moc"
