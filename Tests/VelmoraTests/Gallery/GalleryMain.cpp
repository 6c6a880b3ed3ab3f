// velmora-gallery: renders the application's windows in chosen states with
// fakes (no index, no clock-driven motion) to PNG files, for
// scripts/screenshots.sh. Usage: velmora-gallery <output folder> [filter],
// or velmora-gallery --tray <idle | fraction> for the tray icon alone. As
// in the view tests, an index read of an application state's store on the
// GUI thread ends the run with its stack.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>
#include <string>
#include <string_view>
#include <utility>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "BootWorld.hpp"
#include "Design/Brand/SplashGateState.hpp"
#include "Design/DesignRuntime.hpp"
#include "Design/Theme/Theme.hpp"
#include "Design/Theme/WindowPalette.hpp"
#include "Platform/AppFonts.hpp"
#include "Platform/Symbols.hpp"
#include "QuickFakes.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "State/Boot/IndexBoot.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "TestBuildPaths.hpp"
#include "TrayPreview.hpp"

namespace {

using velmora::test::FakeAppState;
using velmora::test::BootWorld;

constexpr double gib = 1073741824.0;

struct Scene {
    const char* name;
    const char* window;  // QML file of the window
    std::function<void(BootWorld&, FakeAppState&)> setUp;
};

// One window of the gallery's own QML: the picture's name, the file, its
// initial properties, how long it settles before and after the pointer acts,
// and what the pointer does (nothing when empty).
struct GalleryScene {
    QString name;
    const char* file;  // under the gallery's source folder
    QVariantMap properties;
    int settleMs;
    std::function<void(QQuickWindow&)> act;
    int afterMs;
    // The scene is rendered only at this pixel ratio (QT_SCALE_FACTOR sets it).
    double pixelRatio = 1;
};

// Items made by a Loader are children in the item tree, not the object tree.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

QQuickItem* findItem(QQuickWindow& window, const char* name) {
    return findItem(window.contentItem(), QString::fromLatin1(name));
}

QPoint centreOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

void hover(QQuickWindow& window, const char* name) {
    if (auto* item = findItem(window, name)) QTest::mouseMove(&window, centreOf(*item));
}

void click(QQuickWindow& window, const char* name) {
    if (auto* item = findItem(window, name)) QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*item));
}

// Grabs the window into gallery-<name>.png in the output folder and prints
// the file's path; false when it cannot be saved.
bool saveShot(QQuickWindow& window, const QString& output, const QString& name) {
    const QString file = output + QStringLiteral("/gallery-") + name + QStringLiteral(".png");
    if (!window.grabWindow().save(file)) return false;
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Renders one gallery scene; false when it fails to load or save.
bool renderGalleryScene(const QString& output, const GalleryScene& scene) {
    QQmlApplicationEngine engine;
    velmora::DesignRuntime::prepare(engine);
    velmora::test::registerQuickFakes(engine);
    engine.setInitialProperties(scene.properties);
    engine.load(
        QUrl::fromLocalFile(QStringLiteral(VELMORA_GALLERY_SOURCE_DIR "/") + QString::fromUtf8(scene.file)));
    if (engine.rootObjects().isEmpty()) return false;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window->devicePixelRatio() != scene.pixelRatio) return true;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    QTest::qWait(scene.settleMs);
    if (scene.act) scene.act(*window);
    QTest::qWait(scene.afterMs);
    if (!saveShot(*window, output, scene.name)) return false;
    window->hide();
    return true;
}

QVariantList symbolNames() {
    QVariantList names;
    for (const auto& [symbol, icon] : velmora::Symbols::table()) names.append(QString::fromStdString(symbol));
    return names;
}

// The design system's scenes: DesignGallery.qml with its `scene` (the
// buttons' variants share one), and what the pointer does before the picture
// is taken; hover looks and the popover settle, the clock stays frozen.
void addDesignScenes(std::vector<GalleryScene>& scenes) {
    const std::vector<std::pair<const char*, std::function<void(QQuickWindow&)>>> designs{
        {"palette", {}},
        {"type", {}},
        {"buttons", [](QQuickWindow& window) { hover(window, "hoverMe"); }},
        {"buttons-pressed",
         [](QQuickWindow& window) {
             if (auto* item = findItem(window, "pressMe")) {
                 QTest::mousePress(&window, Qt::LeftButton, {}, centreOf(*item));
             }
         }},
        {"buttons-row-hovered", [](QQuickWindow& window) { hover(window, "rowHoverMe"); }},
        {"marks", {}},
        {"icon", {}},
        {"loaders", {}},
        {"shimmer", {}},
        {"pills", {}},
        {"popover", [](QQuickWindow& window) { click(window, "openInfo"); }},
        {"meters", {}},
        {"symbols", {}},
        {"symbols-2", {}},
        {"symbols-3", {}},
        {"cards", {}},
        {"controls", {}},
        {"fetch", {}},
        {"wrap", {}},
        {"states", {}},
        {"progress", {}},
        {"support", {}},
        {"splash-0", {}},
        {"splash-0.5", {}},
        {"splash-1.0", {}},
        {"splash-1.5", {}},
        {"splash-2.2", {}},
    };
    for (const auto& [design, act] : designs) {
        const QString scene = QString::fromUtf8(design);
        QVariantMap properties;
        properties[QStringLiteral("scene")] = scene.startsWith(QStringLiteral("buttons"))   ? QStringLiteral("buttons")
                                              : scene.startsWith(QStringLiteral("symbols")) ? QStringLiteral("symbols")
                                                                                            : scene;
        properties[QStringLiteral("symbolPage")] = scene == QStringLiteral("symbols-3")   ? 2
                                                   : scene == QStringLiteral("symbols-2") ? 1
                                                                                          : 0;
        properties[QStringLiteral("symbolNames")] = symbolNames();
        scenes.push_back({QStringLiteral("design-") + scene, "DesignGallery.qml", properties, 100, act, 250});
    }
}

// The primary menu in its test window: open with and without a tray, and
// the About box its first entry opens.
void addMenuScenes(std::vector<GalleryScene>& scenes) {
    const struct {
        const char* name;
        bool tray;
        bool owners;
        bool about;
    } menus[] = {
        {"menu-open-tray", true, true, false},
        {"menu-open-no-tray", false, true, false},
        {"menu-open-owners-not-wired", true, false, false},
        {"menu-about", true, true, true},
    };
    for (const auto& menu : menus) {
        const bool about = menu.about;
        const auto open = [about](QQuickWindow& window) {
            auto* button = findItem(window, "menuButton");
            if (!button) return;
            const QPoint centre = centreOf(*button);
            QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
            QTest::qWait(150);
            if (about) {
                // The first entry, About Velmora.
                QTest::mouseClick(&window, Qt::LeftButton, {}, centre + QPoint(-60, 37));
            } else {
                // The pointer rests on the second entry to show its highlight.
                QTest::mouseMove(&window, centre + QPoint(-60, 62));
            }
        };
        scenes.push_back({QString::fromUtf8(menu.name),
                          "MenuGallery.qml",
                          {{QStringLiteral("tray"), menu.tray}, {QStringLiteral("owners"), menu.owners}},
                          100,
                          open,
                          250});
    }
}

// The main window's scenes at 1280 x 820 in its palette: ShellGallery.qml with its `scene`,
// and what the pointer does once the scan list has loaded and the pills
// settled. The toolbar's states keep their names.
void addWindowScenes(std::vector<GalleryScene>& scenes) {
    const struct {
        const char* name;
        const char* scene;
        std::function<void(QQuickWindow&)> act;
    } windows[] = {
        {"toolbar-scan", "scan", {}},
        {"toolbar-scan-hovered", "scan", [](QQuickWindow& window) { hover(window, "quickScanButton"); }},
        {"toolbar-progress", "progress", {}},
        {"toolbar-done", "done", {}},
        {"toolbar-reclaim-working", "reclaim-working", {}},
        {"toolbar-reclaim-finished", "reclaim-finished", {}},
        {"toolbar-menu", "scan",
         [](QQuickWindow& window) {
             click(window, "scanMenuButton");
             QTest::qWait(300);
             // The pointer over Full Rescan: its highlight and tooltip.
             if (auto* button = findItem(window, "scanMenuButton")) {
                 QTest::mouseMove(&window, centreOf(*button) + QPoint(0, 58));
             }
         }},
        {"toolbar-picker", "scan",
         [](QQuickWindow& window) {
             click(window, "scanPickerButton");
             QTest::qWait(400);
             // The pointer over the second row: a hovered row beside the current one.
             if (auto* list = findItem(window, "scanList")) {
                 QTest::mouseMove(&window, list->mapToScene(QPointF(list->width() / 2, 50 + 25)).toPoint());
             }
         }},
        {"toolbar-row-menu", "scan",
         [](QQuickWindow& window) {
             click(window, "scanPickerButton");
             QTest::qWait(400);
             // The second row's menu, opened with the right button.
             if (auto* list = findItem(window, "scanList")) {
                 const QPoint row = list->mapToScene(QPointF(60, 50 + 20)).toPoint();
                 QTest::mouseClick(&window, Qt::RightButton, {}, row);
                 QTest::qWait(200);
                 QTest::mouseMove(&window, row + QPoint(20, 12));
             }
         }},
        {"toolbar-delete", "scan",
         [](QQuickWindow& window) {
             if (auto* toolbar = findItem(window, "toolbar")) {
                 auto* picker = toolbar->property("scanPicker").value<QObject*>();
                 auto* model = picker ? picker->property("model").value<QObject*>() : nullptr;
                 if (model) {
                     QMetaObject::invokeMethod(
                         model, "requestDelete",
                         Q_ARG(QString, QStringLiteral("1B9E44D0-5A7C-4F11-8E2D-6C0B3A9F7E52")));
                 }
             }
         }},
        {"toolbar-folder-dialog", "scan",
         [](QQuickWindow& window) {
             // "Scan a Folder…": the folder dialog over the window.
             if (auto* picker = findItem(window, "scanFolderPicker"))
                 QMetaObject::invokeMethod(picker, "pickAndScan");
         }},
        {"shell-selected-hovered", "selected-hovered",
         [](QQuickWindow& window) { hover(window, "navRow7"); }},
        {"shell-drive-disconnected", "drive-disconnected", {}},
        {"shell-sheet-category", "sheet-category", {}},
        {"shell-protected-duplicate", "protected-duplicate", {}},
    };
    for (const auto& shown : windows) {
        // The main window's palette, as the application gives it.
        auto act = [then = shown.act](QQuickWindow& window) {
            velmora::WindowPalette::apply(window);
            if (then) then(window);
        };
        scenes.push_back({QString::fromUtf8(shown.name),
                          "ShellGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(shown.scene)}},
                          600,
                          act,
                          600});
    }
}

// The storage map: StorageMapGallery.qml with its `scene`, the pointer moved
// to the window's `hoverAt`; the last scene again at a
// pixel ratio of 2 (scripts/screenshots.sh runs it with QT_SCALE_FACTOR=2).
void addStorageMapScenes(std::vector<GalleryScene>& scenes) {
    const auto hoverAt = [](QQuickWindow& window) {
        QTest::mouseMove(&window, window.property("hoverAt").toPointF().toPoint());
    };
    for (const char* scene : {"home", "small-files", "hover-group", "hover-leaf", "selection"}) {
        scenes.push_back({QStringLiteral("storage-map-") + QString::fromUtf8(scene),
                          "StorageMapGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          400,
                          hoverAt,
                          400});
    }
    scenes.push_back({QStringLiteral("storage-map-dpr2"),
                      "StorageMapGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("dpr2")}},
                      400,
                      hoverAt,
                      400,
                      2});
}

// The storage map's inspector: MapInspectorGallery.qml with its `scene`.
void addMapInspectorScenes(std::vector<GalleryScene>& scenes) {
    for (const char* scene : {"folder", "pinned-folder", "pinned-file", "remainder", "protected-menu"}) {
        scenes.push_back({QStringLiteral("map-inspector-") + QString::fromUtf8(scene),
                          "MapInspectorGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          400,
                          {},
                          300});
    }
}

// The Ask page's views: AskGallery.qml with its `scene`; the answer rows
// show their hover tint under the pointer.
void addAskScenes(std::vector<GalleryScene>& scenes) {
    const std::vector<std::pair<const char*, std::function<void(QQuickWindow&)>>> asks{
        {"blocks-figures",
         [](QQuickWindow& window) {
             if (auto* card = findItem(window, "hoveredRows")) {
                 QTest::mouseMove(&window, card->mapToScene(QPointF(card->width() / 2, 70)).toPoint());
             }
         }},
        {"blocks-apps", {}},
        {"blocks-places", {}},
        {"blocks-verdicts", {}},
        {"cards", {}},
        {"chips", {}},
    };
    for (const auto& [scene, act] : asks) {
        scenes.push_back({QStringLiteral("ask-") + QString::fromUtf8(scene),
                          "AskGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          300,
                          act,
                          300});
    }
    for (const char* scene : {"panels", "more", "buttons", "answers"}) {
        scenes.push_back({QStringLiteral("explain-") + QString::fromUtf8(scene),
                          "ExplainGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          300,
                          {},
                          300});
    }
    // The explain popover of a star at the window's right edge and in its corner.
    for (const char* scene : {"popover-right", "popover-corner"}) {
        scenes.push_back({QStringLiteral("explain-") + QString::fromUtf8(scene),
                          "ExplainGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          300,
                          [](QQuickWindow& window) { click(window, "edgeStar"); },
                          600});
    }
    // The whole page in each of its states.
    for (const char* scene : {"noscan", "examples", "preview", "filter-loading", "filter-selected", "filter-stopped",
                              "filter-opened", "filter-nothing", "builtin", "nomatch", "nomatch-clients", "cloud"}) {
        scenes.push_back({QStringLiteral("ask-page-") + QString::fromUtf8(scene),
                          "AskPageGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          300,
                          {},
                          300});
    }
}

// The Storage Map page on a real state: StorageMapPageGallery.qml with its `scene`.
void addStorageMapPageScenes(std::vector<GalleryScene>& scenes) {
    for (const char* scene : {"no-scan", "nothing-indexed", "pinned-folder", "investigate", "reclaimed"}) {
        scenes.push_back({QStringLiteral("storage-map-page-") + QString::fromUtf8(scene),
                          "StorageMapPageGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          1500,
                          {},
                          600});
    }
}

// What a reclaim did: OutcomeGallery.qml with its `scene`; the shortfall
// scene with its popover open.
void addOutcomeScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"gone", "failures", "updating", "totals-later", "clone", "undo-failures", "settling", "shortfall",
          "regrowth", "trash-run", "trash-emptied", "undone", "fell", "mixed", "partial", "partial-mixed"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        // A fall has no "Why free space rose less": its note says what changed.
        if (scene == QStringLiteral("shortfall"))
            act = [](QQuickWindow& window) { click(window, "figureInfo"); };
        scenes.push_back({QStringLiteral("outcome-") + scene,
                          "OutcomeGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          400,
                          act,
                          400});
    }
}

// The reclaim sheet: SheetGallery.qml with its `scene`; the review with the
// worktree details open, the app removal with what it leaves in place open
// and with its popover.
void addSheetScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"review", "running", "blocked", "result", "left-out", "app-removal", "app-removal-left",
          "app-removal-about", "docker-prune", "mixed-tool", "one-item", "many-items", "mixed-left-out"}) {
        const QString name = QString::fromUtf8(shown);
        const QString scene = name.startsWith(QStringLiteral("app-removal")) ? QStringLiteral("app-removal") : name;
        std::function<void(QQuickWindow&)> act;
        if (scene == QStringLiteral("review")) {
            act = [](QQuickWindow& window) {
                if (auto* details = findItem(window, "gitDetails")) details->setProperty("open", true);
            };
        }
        if (name == QStringLiteral("app-removal-left")) {
            act = [](QQuickWindow& window) {
                if (auto* left = findItem(window, "leftInPlace")) left->setProperty("open", true);
            };
        }
        if (name == QStringLiteral("app-removal-about")) act = [](QQuickWindow& window) { click(window, "removalInfo"); };
        scenes.push_back({QStringLiteral("sheet-") + name,
                          "SheetGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          400,
                          act,
                          400});
    }
}

// An application's removal button while its plan is built, and its refusal
// line with the popover: RemovalGallery.qml with its `scene`.
void addRemovalScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("removal-building"), "RemovalGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("building")}}, 400, nullptr, 200});
    scenes.push_back({QStringLiteral("removal-refused"), "RemovalGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("refused")}}, 600,
                      [](QQuickWindow& window) { click(window, "refusalInfo"); }, 400});
}

// The Unused section: UnusedGallery.qml with its `scene`; the rule popover
// opened by its button.
void addUnusedScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"home", "loading", "empty", "notes", "popover", "destructive"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        if (scene == QStringLiteral("popover")) act = [](QQuickWindow& window) { click(window, "ruleInfo"); };
        scenes.push_back({QStringLiteral("unused-") + scene,
                          "UnusedGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          400,
                          act,
                          400});
    }
}

// The History page: HistoryGallery.qml with its `scene`; runs that were
// interrupted; a Trash run beside a run during which free space fell, as it
// ran, after the Trash was emptied and after an undo; a run that moved
// caches to the Trash beside a tool's clean; a put-back the ledger could
// not record.
void addHistoryScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"empty", "reading", "full", "interrupted", "trash-run", "trash-emptied", "undone", "mixed",
          "unrecorded"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("history-") + scene,
                          "HistoryGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          400,
                          {},
                          400});
    }
}

// Key-figure tiles with a count-up at 0, 0.5 and 1.2 s on the frozen clock.
void addFigureScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"0", "0.5", "1.2"}) {
        scenes.push_back({QStringLiteral("figures-") + QString::fromUtf8(shown) + QStringLiteral("s"),
                          "FiguresGallery.qml",
                          {{QStringLiteral("seconds"), QString::fromUtf8(shown).toDouble()}},
                          400,
                          {},
                          200});
    }
}

// The Trash page: TrashGallery.qml with its `scene`.
void addTrashScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"full", "empty", "loading", "unreadable", "restored", "failed", "emptying",
                              "measured", "emptied", "refused", "sheet", "clone"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("trash-") + scene, "TrashGallery.qml", {{QStringLiteral("scene"), scene}}, 600,
                          nullptr, 300});
    }
}

// The watch rule controls: the three bell faces with a limit field, and the open menu.
void addWatchRuleScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"faces", "menu"}) {
        const QString scene = QString::fromUtf8(shown);
        const auto open = [](QQuickWindow& window) { click(window, "underBell"); };
        scenes.push_back(
            {QStringLiteral("watch-rule-") + scene,
             "WatchRuleGallery.qml",
             {{QStringLiteral("scene"), scene}},
             300,
             scene == QStringLiteral("menu") ? std::function<void(QQuickWindow&)>(open) : nullptr,
             300});
    }
}

// The Docker panel's meter (with and without a follow-up) and its rows.
void addDockerRowScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"meter", "rows"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("docker-") + scene, "DockerRowsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 200});
    }
}

// The Docker card: running with its parts, every other engine state, other
// engines only, and the explain panel of the volumes part.
void addDockerPanelScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"running", "states", "others", "explain"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("docker-panel-") + scene, "DockerPanelGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 200});
    }
}

// The Dev Caches page: its detector groups, the empty state, a running scan,
// and the model library above the groups with a locked model and two ticked.
void addDevCachesScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"groups", "empty", "scanning", "models"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("dev-caches-") + scene, "DevCachesGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 200});
    }
}

// The disk watch chart alone: at rest, hovered, editing while the floor and
// while the growth threshold is dragged, below the floor, and with a forecast
// that reaches the capacity.
void addDiskWatchChartScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"rest", "hovered", "floor-drag", "growth-drag", "below", "forecast"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("disk-watch-chart-") + scene, "DiskWatchChartGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 200, nullptr, 100});
    }
}

// The Overview's result cards: OverviewGallery.qml with its `scene` and
// width; "hover" points at the media segment of the distribution bar,
// "first-hover" at the Quick Scan choice, "scanning" opens the scan card's log
// and failures; "cascade" is the results mid-way into the cascade. The drive
// picker: DrivePickerGallery.qml, without other drives and with every kind.
void addOverviewScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"banner", "calm", "drive", "incomplete", "loading", "empty", "narrow", "hover",
                              "scanning", "finished", "failed", "first", "first-hover", "cascade"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        if (scene == QStringLiteral("hover"))
            act = [](QQuickWindow& window) { hover(window, "segment_Media"); };
        if (scene == QStringLiteral("first-hover"))
            act = [](QQuickWindow& window) { hover(window, "quickScanChoice"); };
        if (scene == QStringLiteral("scanning"))
            act = [](QQuickWindow& window) {
                click(window, "logDisclosure");
                click(window, "failuresDisclosure");
            };
        scenes.push_back({QStringLiteral("overview-") + scene,
                          "OverviewGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          600,
                          act,
                          400});
    }
    for (const char* shown : {"empty", "mixed"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("drive-picker-") + scene,
                          "DrivePickerGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          600,
                          scene == QStringLiteral("mixed")
                              ? std::function<void(QQuickWindow&)>(
                                    [](QQuickWindow& window) { hover(window, "driveRow_Disk 2"); })
                              : nullptr,
                          300});
    }
}

// The Large Files page: LargeFilesGallery.qml with its `scene`; the preview
// window: QuickLookGallery.qml with its `scene`.
void addLargeFilesScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"kinds", "full", "empty", "loading", "failed", "bar", "noscan"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("large-files-") + scene,
                          "LargeFilesGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          800,
                          nullptr,
                          300});
    }
    // The refused blobs, with the skipped pill's sentences shown.
    scenes.push_back({QStringLiteral("large-files-models"),
                      "LargeFilesGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("models")}},
                      1200,
                      [](QQuickWindow& window) { hover(window, "skippedPill"); },
                      1200});
    for (const char* shown : {"image", "text", "video", "video-frame", "icon"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("quick-look-") + scene,
                          "QuickLookGallery.qml",
                          {{QStringLiteral("scene"), scene}},
                          600,
                          nullptr,
                          200});
    }
}

// The Settings window's Protected tab and the protection marks: ProtectionGallery.qml with its `scene`.
void addProtectionScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"empty", "entries", "notice", "drop", "unreadable", "popover", "marks"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("protection-") + scene, "ProtectionGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 500, nullptr, 300});
    }
}

// The Settings window's Index tab in each phase: IndexGallery.qml with its `scene`.
void addIndexScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"loading", "worth", "grey", "nothing", "scan", "confirming", "compacting", "done", "failed", "readFailed"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("index-") + scene, "IndexGallery.qml", {{QStringLiteral("scene"), scene}},
                          500, nullptr, 300});
    }
}

// The Settings window's Updates tab in each phase, and the update banners: UpdatesGallery.qml with its `scene`.
void addUpdatesScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"linux", "available", "downloading", "ready", "failed", "idle", "checking", "upToDate", "banners"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("updates-") + scene, "UpdatesGallery.qml", {{QStringLiteral("scene"), scene}},
                          500, nullptr, 300});
    }
}

// The Quick Clean page: QuickCleanGallery.qml with its `scene`; the hovered
// scene rests the pointer on the second auto row.
void addQuickCleanScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"mixed", "empty", "scanning", "hovered"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        if (scene == QStringLiteral("hovered")) {
            act = [](QQuickWindow& window) {
                QQuickItem* content = window.contentItem();
                QList<QQuickItem*> rows;
                std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
                    if (item->objectName() == QStringLiteral("autoRow")) rows.push_back(item);
                    for (QQuickItem* child : item->childItems()) collect(child);
                };
                collect(content);
                if (rows.size() < 2) return;
                const QPointF at = rows[1]->mapToScene(QPointF(rows[1]->width() / 3, rows[1]->height() / 2));
                QTest::mouseMove(&window, at.toPoint());
            };
        }
        scenes.push_back({QStringLiteral("quick-clean-") + scene, "QuickCleanGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 500, act, 300});
    }
}

// The illustration kit: IllustrationGallery.qml.
void addIllustrationScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("illustration-kit"), "IllustrationGallery.qml", {}, 400, nullptr, 200});
}

// The problem-report views: SupportGallery.qml with its `scene`.
void addSupportScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"counters", "sending", "failed", "sent", "sheet", "sheet-sent"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("support-") + scene, "SupportGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 500, nullptr, 300});
    }
}

// The Unused section's expanded details: UnusedDetailsGallery.qml with its `scene`.
void addUnusedDetailsScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"item", "whole", "build", "rows"}) {
        scenes.push_back({QStringLiteral("unused-details-") + QString::fromUtf8(shown),
                          "UnusedDetailsGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(shown)}},
                          400,
                          nullptr,
                          0});
    }
    scenes.push_back({QStringLiteral("unused-kind"), "UnusedGallery.qml", {{QStringLiteral("scene"), QStringLiteral("kind")}}, 400, nullptr, 0});
    for (const char* tab : {"remove", "freeBuild", "nothingToDo", "rules"}) {
        const QString scene = QStringLiteral("worktrees-") + QString::fromUtf8(tab);
        std::function<void(QQuickWindow&)> act;
        if (scene.endsWith(QStringLiteral("rules")))
            act = [](QQuickWindow& window) { click(window, "worktreeRulesInfo"); };
        scenes.push_back({QStringLiteral("unused-") + scene, "UnusedGallery.qml", {{QStringLiteral("scene"), scene}},
                          400, act, act ? 400 : 0});
    }
}

// The Duplicates page: DuplicatesGallery.qml with its `scene`; "menu" opens
// the first opened group's mode menu, "sheet" the left-out sheet.
void addDuplicatesScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"rows", "expanded", "menu", "bar", "sheet", "swaps", "empty", "progress"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        if (scene == QStringLiteral("menu")) act = [](QQuickWindow& window) { click(window, "duplicateModeMenu"); };
        if (scene == QStringLiteral("sheet")) act = [](QQuickWindow& window) { click(window, "leftOutPill"); };
        scenes.push_back({QStringLiteral("duplicates-") + scene, "DuplicatesGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 600, act, act ? 400 : 0});
    }
}

// The storage trend card: StorageTrendGallery.qml with its `scene`; "hover"
// moves the pointer over the plot's middle.
void addStorageTrendScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"both", "hover", "days30", "days90", "none", "recent-days30", "narrow", "one-day"}) {
        const QString scene = QString::fromUtf8(shown);
        std::function<void(QQuickWindow&)> act;
        // The first move only enters the window; the second is the hover.
        if (scene == QStringLiteral("hover"))
            act = [](QQuickWindow& window) {
                if (auto* plot = findItem(window, "trendPlot")) {
                    const QPoint centre = centreOf(*plot);
                    QTest::mouseMove(&window, centre + QPoint(-4, 0));
                    QTest::mouseMove(&window, centre);
                }
            };
        scenes.push_back({QStringLiteral("storage-trend-") + scene, "StorageTrendGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, act, 300});
    }
}

// The range histogram: RangeHistogramGallery.qml with its `scene`.
void addRangeHistogramScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"day", "selected", "focused", "week", "month", "empty", "tip-inside", "tip-outside",
                              "tip-left", "tip-right", "tip-event", "drag-wide", "drag-narrow"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("range-histogram-") + scene, "RangeHistogramGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, {}, 200});
    }
    // The Time Range page's bodies: TimeRangePageGallery.qml with its `scene`.
    for (const char* shown : {"none", "loading", "noDated", "full", "reading"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("time-range-page-") + scene, "TimeRangePageGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 1200, {}, 300});
    }
    // The whole page, tall: its cards below the chart, the failed results,
    // Date Added with two roots (the scope button), and week and month buckets.
    for (const char* shown : {"full", "failed", "added", "week", "month", "strips"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("time-range-page-tall-") + scene, "TimeRangePageGallery.qml",
                          {{QStringLiteral("scene"), scene}, {QStringLiteral("tall"), true}}, 4000, {}, 300});
    }
    scenes.push_back({QStringLiteral("range-cards-empty"), "RangeCardsGallery.qml", {}, 600, {}, 300});
}

// The category and application drill-down sheets (DrillDownGallery.qml) and the
// Apps page (AppsGallery.qml), each with its `scene`.
void addDrillDownScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"systemData", "devCache", "apps", "empty", "appOver", "streaming"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("drill-down-") + scene, "DrillDownGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 1200, nullptr, 300});
    }
    for (const char* shown : {"total", "name", "empty"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("apps-page-") + scene, "AppsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 800, nullptr, 300});
    }
}

// An application's sheet (AppsGallery.qml) with its files read, and while
// they are read (the read held after its first report).
void addAppSheetScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"sheet", "sheetStreaming"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("apps-") + scene, "AppsGallery.qml", {{QStringLiteral("scene"), scene}},
                          800, nullptr, 300});
    }
}

// The folder investigation's charts: bars of 3, 8 and 0 children with one
// hovered, histograms with each bucket fullest, chips of each tier.
void addInvestigationChartScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("investigation-charts"), "InvestigationChartsGallery.qml", {}, 900, nullptr, 300});
    // The reclaim sheet's summary card in its states.
    scenes.push_back({QStringLiteral("plan-summary-card"), "PlanSummaryGallery.qml", {}, 600, nullptr, 300});
    // The folder investigation panel in its states.
    scenes.push_back({QStringLiteral("investigation-panel"), "InvestigationPanelGallery.qml", {}, 600, nullptr, 300});
}

// The explain panel's footer over a real state with ~/Projects protected:
// "Unprotect", "Protected", "Open Trash", and the Trash path opened from
// the Trash page.
void addExplainFooterScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("explain-footers"), "ExplainGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("footers")}}, 300, {}, 300});
}

// The coding-agent plugin card in each state over scripted worlds (held
// commands for the working rows).
void addAgentPluginScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("agent-plugin-card"), "AgentPluginGallery.qml", {}, 2500, nullptr, 300});
}

// The reclaim sheet with its summary card on a scripted on-device model:
// waiting, streaming, done, failed, and collapsed while streaming.
void addPlanSummarySheetScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"waiting", "streaming", "done", "failed", "collapsed"}) {
        const QString name = QString::fromUtf8(shown);
        const QString script = name == QStringLiteral("collapsed") ? QStringLiteral("streaming") : name;
        std::function<void(QQuickWindow&)> act;
        if (name == QStringLiteral("collapsed")) act = [](QQuickWindow& window) { click(window, "summaryHeader"); };
        scenes.push_back({QStringLiteral("sheet-summary-") + name, "PlanSummarySheetGallery.qml",
                          {{QStringLiteral("script"), script}}, 800, act, 300});
    }
}

// The Agent access page: mixed card states wide and narrow, the error
// strip, the manual setup with the tools, a details popover, a card's menu.
void addAgentAccessScenes(std::vector<GalleryScene>& scenes) {
    const std::vector<std::tuple<const char*, const char*, int>> shown = {
        {"wide", "cards", 1100}, {"narrow", "cards", 640}, {"error", "error", 1100},
        {"setup", "setup", 1100}, {"details", "details", 1100}, {"menu", "menu", 1100}};
    for (const auto& [name, scene, width] : shown) {
        scenes.push_back({QStringLiteral("agent-access-") + QString::fromUtf8(name), "AgentAccessGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}, {QStringLiteral("pageWidth"), width}},
                          2000, nullptr, 300});
    }
}

// The agent action confirmation sheet (an edit with its diff, a command with
// its line, a step in the client) and the AI client icons.
void addAgentSheetScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"edit", "command", "inClient", "icons"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("agent-sheet-") + scene, "AgentSheetGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, {}, 300});
    }
}

// Names that would show something other than themselves:
// PlantedNamesGallery.qml's reclaim sheet, with the pointer on the rows of
// the bidirectional and (scrolled to) the line-break names, and its Large Files page with
// the pointer on the folder lines of the tagged, the bidirectional and the
// line-break names (rows 0, 4 and 5 of the table), each showing its tooltip;
// with every planted name, the reclaim sheet (at its start and its end), the explain panels of the
// bidirectional and line-break files and of their folder, and Dev Caches; the Apps page, the
// Overview's Apps category, the sheet of an application named by its desktop file and the
// review of its removal.
void addPlantedNamesScenes(std::vector<GalleryScene>& scenes) {
    const auto hoverNth = [](const char* name, int n) {
        return [name, n](QQuickWindow& window) {
            std::vector<QQuickItem*> found;
            const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
                if (item->objectName() == QString::fromLatin1(name) && item->isVisible()) found.push_back(item);
                for (QQuickItem* child : item->childItems()) collect(child);
            };
            collect(window.contentItem());
            if (n < static_cast<int>(found.size())) QTest::mouseMove(&window, centreOf(*found[n]));
        };
    };
    const QVariantMap sheet{{QStringLiteral("scene"), QStringLiteral("sheet")}};
    const QVariantMap largeFiles{{QStringLiteral("scene"), QStringLiteral("large-files")}};
    scenes.push_back({QStringLiteral("planted-names-sheet"), "PlantedNamesGallery.qml", sheet, 400, nullptr, 200});
    scenes.push_back({QStringLiteral("planted-names-sheet-bidi"), "PlantedNamesGallery.qml", sheet, 400,
                      hoverNth("rowLocation", 4), 1200});
    // The list shows five rows: the sixth comes into sight first.
    const auto hoverForged = [](QQuickWindow& window) {
        if (auto* list = findItem(window, "planList")) QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(200);
        std::vector<QQuickItem*> rows;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("rowLocation") && item->isVisible() &&
                item->property("text").toString().contains(QStringLiteral("forged"))) {
                rows.push_back(item);
            }
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(window.contentItem());
        if (!rows.empty()) QTest::mouseMove(&window, centreOf(*rows.front()));
    };
    scenes.push_back(
        {QStringLiteral("planted-names-sheet-newline"), "PlantedNamesGallery.qml", sheet, 400, hoverForged, 1200});
    for (const auto& [name, row] : {std::pair{"tagged", 0}, std::pair{"bidi", 4}, std::pair{"newline", 5}}) {
        scenes.push_back({QStringLiteral("planted-names-large-files-") + QString::fromLatin1(name),
                          "PlantedNamesGallery.qml", largeFiles, 1000, hoverNth("rowFolder", row), 1200});
    }
    for (const char* name :
         {"every-sheet", "explain", "dev-caches", "apps", "apps-category", "app-sheet", "app-removal"}) {
        scenes.push_back({QStringLiteral("planted-names-") + QString::fromLatin1(name),
                          "PlantedNamesGallery.qml",
                          {{QStringLiteral("scene"), QString::fromLatin1(name)}},
                          1500,
                          nullptr,
                          200});
    }
    const auto toTheEnd = [](QQuickWindow& window) {
        if (auto* list = findItem(window, "planList")) QMetaObject::invokeMethod(list, "positionViewAtEnd");
    };
    scenes.push_back({QStringLiteral("planted-names-every-sheet-end"),
                      "PlantedNamesGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("every-sheet")}},
                      400,
                      toTheEnd,
                      400});
}

// The disk watch card's view: measuring, the placeholder, calm, growing,
// below the floor and editing with a floor drag, each wide and narrow.
void addDiskWatchCardScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"measuring", "placeholder", "calm", "growing", "below", "editing"}) {
        for (const bool wide : {true, false}) {
            const QString scene = QString::fromUtf8(shown);
            scenes.push_back({QStringLiteral("disk-watch-card-") + scene + (wide ? QString() : QStringLiteral("-narrow")),
                              "DiskWatchCardGallery.qml",
                              {{QStringLiteral("scene"), scene}, {QStringLiteral("wide"), wide}},
                              200,
                              nullptr,
                              100});
        }
    }
}

// The disk watch card over a real disk watch: the used figure read now and
// its change since the first sample of the day, from that one reading.
void addDiskWatchCardLiveScenes(std::vector<GalleryScene>& scenes) {
    scenes.push_back({QStringLiteral("disk-watch-card-since"),
                      "DiskWatchCardLiveGallery.qml",
                      {{QStringLiteral("scene"), QStringLiteral("since")}},
                      600,
                      nullptr,
                      200});
}

// The Settings window's Disk watch tab: the background pill in each tone a
// login item here can take, and the tab without a tray.
void addWatchSettingsScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"enabled", "off", "failed", "no-tray"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("watch-settings-") + scene, "WatchSettingsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 200, nullptr, 100});
    }
}

// The welcome guide: OnboardingGallery.qml with its `scene`.
void addOnboardingScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"welcome", "welcome-focus", "access", "access-granted", "first-scan",
                              "first-scan-scanning", "first-scan-scans", "linux-welcome", "linux-first-scan",
                              "info"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("onboarding-") + scene, "OnboardingGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, nullptr, 200});
    }
}

// The welcome guide's drawings at pinned times: OnboardingDrawingsGallery.qml.
void addOnboardingDrawingScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown :
         {"access-0", "access-0.75", "access-2.3", "access-6.3", "access-end", "access-granted-0",
          "access-granted-0.75", "access-granted-2.3", "access-granted-6.3", "access-granted-end",
          "first-scan-0", "first-scan-1.35", "first-scan-2.75", "first-scan-end", "first-scan-scanning-1.4",
          "first-scan-scanning-end"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("onboarding-drawing-") + scene, "OnboardingDrawingsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 100});
    }
}

// The answer ladder full and compact with the banner, the API key sheet in
// its four states, and the on-device model's setup popover (macOS words).
void addAnswerLadderScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"ladder", "noKey", "stored", "token", "error", "setup"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("answer-ladder-") + scene, "AnswerLadderGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, {}, 300});
    }
}

// The tray panel: TrayPanelGallery.qml with its `scene`.
void addTrayPanelScenes(std::vector<GalleryScene>& scenes) {
    for (const char* scene : {"boot", "idle", "warning", "warning-plain", "running", "finished", "today-growth",
                              "today-low", "today-empty"}) {
        scenes.push_back({QStringLiteral("tray-panel-") + QString::fromUtf8(scene),
                          "TrayPanelGallery.qml",
                          {{QStringLiteral("scene"), QString::fromUtf8(scene)}},
                          300,
                          {},
                          200});
    }
}

// The welcome drawing at pinned times (the intro), each vignette over the
// settled map at two feature times, and the welcome tour's frame waiting, half
// way through each feature and under reduce motion: OnboardingDrawingsGallery.qml.
void addWelcomeDrawingScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"welcome-0", "welcome-0.9", "welcome-end", "welcome-preview-1.2", "welcome-preview-2.3",
                              "welcome-trash-1.2", "welcome-trash-2.3", "welcome-local-1.2", "welcome-local-2.3",
                              "tour-waiting", "tour-preview-half", "tour-trash-half", "tour-local-half",
                              "tour-reduced"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("onboarding-drawing-") + scene, "OnboardingDrawingsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 100});
    }
}

// The What's New drawings at their rest poses and two other pinned times each,
// and the card style: WhatsNewArtGallery.qml.
void addWhatsNewArtScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"ai-rest", "ai-0.9", "ai-2.2", "storage-rest", "storage-1.1", "storage-2.5",
                              "devcaches-rest", "devcaches-0.8", "devcaches-3.6", "reclaim-rest", "reclaim-1.3",
                              "reclaim-3.2", "support-rest", "support-0.6", "support-1.6", "style",
                              "unused-rest", "unused-1.5", "unused-4.4", "watch-rest", "watch-1.0", "watch-2.2"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("whats-new-art-") + scene, "WhatsNewArtGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 300, nullptr, 100});
    }
}

// The What's New card with one and with three pages, with the full notes open
// and with each drawing kind on its page: WhatsNewCardGallery.qml.
void addWhatsNewCardScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"one", "three", "notes", "turn", "notes-opening", "storage", "unused", "devcaches",
                              "reclaim", "watch", "ai", "support", "generic"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("whats-new-card-") + scene, "WhatsNewCardGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, nullptr, 100});
    }
}

// The guide's access page in the statuses not shown above: OnboardingGallery.qml.
void addAccessPageScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"access-denied", "access-unknown"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("onboarding-") + scene, "OnboardingGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 400, nullptr, 200});
    }
}

// The Projects page and its rows: ProjectsGallery.qml with its `scene`.
void addProjectsScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"rows", "page", "truncated", "empty", "loading"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("projects-") + scene, "ProjectsGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 800, {}, 0});
    }
}

// The growth explanation and the period panel: GrowthExplainGallery.qml with its `scene`.
void addGrowthExplainScenes(std::vector<GalleryScene>& scenes) {
    for (const char* shown : {"standalone", "embedded", "loading", "claude", "zero", "error", "panel", "panel-noscan"}) {
        const QString scene = QString::fromUtf8(shown);
        scenes.push_back({QStringLiteral("growth-explain-") + scene, "GrowthExplainGallery.qml",
                          {{QStringLiteral("scene"), scene}}, 800, {}, 300});
    }
}

// The Time Range page's row menus and the explain popover, opened on the tall
// page: a day row's menu, an inside file's menu, a folder's menu (each by a
// right click) and a day's explain popover (by its sparkles button); an
// opened day row and a selected week; the preview window a file row's menu opens.
void addTimeRangeMenuScenes(std::vector<GalleryScene>& scenes) {
    const auto press = [](const char* name, Qt::MouseButton button) {
        return [name, button](QQuickWindow& window) {
            if (auto* item = findItem(window, name)) QTest::mouseClick(&window, button, {}, centreOf(*item));
        };
    };
    const std::vector<std::tuple<const char*, const char*, Qt::MouseButton>> menus{
        {"day-menu", "dayRowButton", Qt::RightButton},
        {"file-menu", "sideFileRow", Qt::RightButton},
        {"folder-menu", "folderRow", Qt::RightButton},
        {"explain-popover", "dayExplain", Qt::LeftButton},
    };
    for (const auto& [name, item, button] : menus) {
        scenes.push_back({QStringLiteral("time-range-") + QString::fromUtf8(name),
                          "TimeRangePageGallery.qml",
                          {{QStringLiteral("scene"), QStringLiteral("full")}, {QStringLiteral("tall"), true}},
                          4000,
                          press(item, button),
                          800});
    }
    // The day list with its newest row opened; the week list with its newest
    // week opened, then narrowed to by "Show only this week" (selected).
    const auto tall = [](const char* scene) {
        return QVariantMap{{QStringLiteral("scene"), QString::fromUtf8(scene)},
                           {QStringLiteral("tall"), true}};
    };
    // The page after its band was dragged 300 px to the left in Modified
    // mode, the lists rebuilt for the period it moved to.
    scenes.push_back({QStringLiteral("time-range-dragged"), "TimeRangePageGallery.qml", tall("full"), 4000,
                      [](QQuickWindow& window) {
                          auto* band = findItem(window, "rangeBand");
                          if (!band) return;
                          QPoint at = band->mapToScene(QPointF(band->width() / 2, band->height() - 4)).toPoint();
                          QTest::mousePress(&window, Qt::LeftButton, {}, at);
                          for (int step = 0; step < 30; ++step) {
                              at.rx() -= 10;
                              QTest::mouseMove(&window, at);
                              QTest::qWait(20);
                          }
                          QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
                      },
                      1500});
    scenes.push_back({QStringLiteral("time-range-day-expanded"), "TimeRangePageGallery.qml", tall("full"),
                      4000, [](QQuickWindow& window) { click(window, "dayRowButton"); }, 800});
    scenes.push_back({QStringLiteral("time-range-week-selected"), "TimeRangePageGallery.qml", tall("week"),
                      4000,
                      [](QQuickWindow& window) {
                          click(window, "dayRowButton");
                          QTest::qWait(400);
                          click(window, "showOnlyButton");
                      },
                      1500});
    // The preview window a file row's "Preview" opens.
    scenes.push_back(
        {QStringLiteral("time-range-preview"), "TimeRangePreviewGallery.qml", {}, 600, nullptr, 200});
}

// Every scene of the gallery's own QML, in the order they are rendered.
std::vector<GalleryScene> galleryScenes() {
    std::vector<GalleryScene> scenes;
    addDesignScenes(scenes);
    addMenuScenes(scenes);
    addWindowScenes(scenes);
    addStorageMapScenes(scenes);
    addMapInspectorScenes(scenes);
    addStorageMapPageScenes(scenes);
    addAskScenes(scenes);
    addOutcomeScenes(scenes);
    addSheetScenes(scenes);
    addRemovalScenes(scenes);
    addUnusedScenes(scenes);
    addHistoryScenes(scenes);
    addFigureScenes(scenes);
    addTrashScenes(scenes);
    addWatchRuleScenes(scenes);
    addDockerRowScenes(scenes);
    addOverviewScenes(scenes);
    addLargeFilesScenes(scenes);
    addProtectionScenes(scenes);
    addQuickCleanScenes(scenes);
    addIllustrationScenes(scenes);
    addSupportScenes(scenes);
    addUnusedDetailsScenes(scenes);
    addStorageTrendScenes(scenes);
    addRangeHistogramScenes(scenes);
    addDrillDownScenes(scenes);
    addDockerPanelScenes(scenes);
    addDevCachesScenes(scenes);
    addAppSheetScenes(scenes);
    addIndexScenes(scenes);
    addDiskWatchChartScenes(scenes);
    addInvestigationChartScenes(scenes);
    addExplainFooterScenes(scenes);
    addAgentSheetScenes(scenes);
    addDiskWatchCardScenes(scenes);
    addDiskWatchCardLiveScenes(scenes);
    addWatchSettingsScenes(scenes);
    addDuplicatesScenes(scenes);
    addTrayPanelScenes(scenes);
    addOnboardingScenes(scenes);
    addOnboardingDrawingScenes(scenes);
    addAnswerLadderScenes(scenes);
    addGrowthExplainScenes(scenes);
    addTimeRangeMenuScenes(scenes);
    addWelcomeDrawingScenes(scenes);
    addAccessPageScenes(scenes);
    addWhatsNewArtScenes(scenes);
    addWhatsNewCardScenes(scenes);
    addAgentPluginScenes(scenes);
    addPlanSummarySheetScenes(scenes);
    addAgentAccessScenes(scenes);
    addProjectsScenes(scenes);
    addUpdatesScenes(scenes);
    addPlantedNamesScenes(scenes);
    return scenes;
}

// The main window with a disk-watch toast of one route (shown for an hour:
// the picture is taken long before it hides).
void showToast(BootWorld& boot, FakeAppState& state, velmora::WatchToast::Route route, const char* body) {
    state.currentScanId = QStringLiteral("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11");
    state.scanCount = 3;
    boot.showReady(&state);
    velmora::WatchToast toast;
    toast.title = "Velmora";
    toast.body = body;
    toast.route = std::move(route);
    velmora::WatchToastCenter::shared().show(toast, std::chrono::hours(1));
}

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all{
        {"main-booting", "Main", [](BootWorld& boot, FakeAppState&) { boot.showOpening(); }},
        // An index of 33.75 GiB: about 540 s.
        {"main-updating", "Main", [](BootWorld& boot, FakeAppState&) { boot.showUpdating(33.75 * gib); }},
        // An index of 4 GiB needs 3.22 GB free.
        {"main-needs-space", "Main",
         [](BootWorld& boot, FakeAppState&) { boot.showNeedsSpace(4 * gib, 1'500'000'000); }},
        {"main-failed-menu", "Main",
         [](BootWorld& boot, FakeAppState&) { boot.showFailed(QStringLiteral("disk I/O error")); }},
        {"main-booting-report", "Main", [](BootWorld& boot, FakeAppState&) { boot.showOpening(); }},
        {"main-failed", "Main",
         [](BootWorld& boot, FakeAppState&) {
             boot.setDatabasePath("/home/user/.velmora/index.sqlite");
             boot.showFailed(QStringLiteral("disk I/O error"));
         }},
        {"main-ready-no-scan", "Main", [](BootWorld& boot, FakeAppState& state) { boot.showReady(&state); }},
        {"main-ready", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             state.currentScanId = QStringLiteral("7F3A2C91-0B5E-4D2A-9C1F-2E6B8A4D0C11");
             state.scanCount = 3;
             boot.showReady(&state);
         }},
        {"main-ready-toast-event", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::event(7),
                       "Your disk grew by 31 GB in 2 hours: ~/a");
         }},
        {"main-ready-toast-rule", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::rule("npm"),
                       "npm cache is over 10 GB (12.4 GB)");
         }},
        {"main-ready-toast-results", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::scanResults(),
                       "1,234 items, 4.2 GB safe to reclaim");
         }},
        {"main-ready-toast-devcaches", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::devCaches(), "3 tools are over their limits");
         }},
        {"main-ready-toast-hovered", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::event(7),
                       "Your disk grew by 31 GB in 2 hours: ~/a");
         }},
        {"main-ready-toast-close-hovered", "Main",
         [](BootWorld& boot, FakeAppState& state) {
             showToast(boot, state, velmora::WatchToast::Route::event(7),
                       "Your disk grew by 31 GB in 2 hours: ~/a");
         }},
        {"settings-booting", "SettingsWindow", [](BootWorld& boot, FakeAppState&) { boot.showOpening(); }},
        {"settings-ready", "SettingsWindow",
         [](BootWorld& boot, FakeAppState& state) { boot.showReady(&state); }},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-gallery <output folder> [filter]\n");
        return 64;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    velmora::GuiThreadReadCheck::install();
    if (argc == 3 && std::string(argv[1]) == "--tray") return velmora::test::TrayPreview::run(argv[2]);
    velmora::AppFonts::install();
    QApplication::setFont(velmora::Theme::applicationFont());
    QApplication::setPalette(velmora::Theme::palette());
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(output);
    // The windows' pictures show their content; the launch animation has its own scenes.
    velmora::SplashGateState::setHasPlayed(true);
    int written = 0;
    for (const auto& scene : scenes()) {
        const QString name = QString::fromUtf8(scene.name);
        if (!filter.isEmpty() && !name.contains(filter)) continue;
        // The windows' state, and what the shell reads beside it (the Trash),
        // in a temporary HOME of the scene's own.
        QTemporaryDir stateFolder;
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", stateFolder.path().toLocal8Bit());
        QThreadPool statePool;
        BootWorld boot;
        // The Settings window's Disk watch tab reads and writes the disk watch,
        // which the application's state always has.
        const bool watches = std::string_view(scene.window) == "SettingsWindow";
        FakeAppState state(std::filesystem::path(stateFolder.path().toStdString()), statePool, watches);
        scene.setUp(boot, state);
        QQmlApplicationEngine engine;
        velmora::DesignRuntime::prepare(engine);
        velmora::test::registerQuickFakes(engine);
        engine.load(QUrl(QStringLiteral("qrc:/Velmora/Shell/%1.qml").arg(QString::fromUtf8(scene.window))));
        if (engine.rootObjects().isEmpty()) return 1;
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        window->setProperty("boot", QVariant::fromValue(boot.boot()));
        // The command list as the application wires it, which every window
        // has: the menu buttons of the boot screen and the toolbar list it.
        velmora::test::FakeCommands commands;
        commands.wireOwners();
        window->setProperty("app", QVariant::fromValue(static_cast<QObject*>(&commands)));
        const bool menuOpen = name.endsWith(QStringLiteral("-menu"));
        const bool report = name.endsWith(QStringLiteral("-report"));
        window->show();
        if (name.startsWith(QStringLiteral("main-")) && !name.startsWith(QStringLiteral("main-ready"))) {
            window->resize(1280, 820);
        }
        if (!QTest::qWaitForWindowExposed(window)) return 1;
        QTest::qWait(200);  // let the first frames settle; nothing here animates on a clock
        if (menuOpen) {
            click(*window, "bootMenuButton");
            QTest::qWait(250);
        }
        if (report) {
            // "Report a Problem…" before the index is open: the form as a sheet.
            Q_EMIT static_cast<velmora::AppCommands*>(commands.commandsObject())
                ->reportRequested(QStringLiteral("bug"));
            QTest::qWait(250);
        }
        if (name.endsWith(QStringLiteral("toast-hovered"))) {
            hover(*window, "toastText");
            QTest::qWait(900);
        } else if (name.endsWith(QStringLiteral("toast-close-hovered"))) {
            hover(*window, "toastClose");
            QTest::qWait(900);
        }
        if (!saveShot(*window, output, name)) return 1;
        velmora::WatchToastCenter::shared().close();
        ++written;
        // The boot phases again in a small window.
        if (name.startsWith(QStringLiteral("main-")) && !name.startsWith(QStringLiteral("main-ready")) &&
            !menuOpen && !report) {
            window->setMinimumSize(QSize(1, 1));
            window->resize(420, 280);
            QTest::qWait(200);
            if (!saveShot(*window, output, name + QStringLiteral("-small"))) return 1;
        }
        window->hide();
        if (home.isNull()) qunsetenv("HOME");
        else qputenv("HOME", home);
    }
    for (const auto& scene : galleryScenes()) {
        if (!filter.isEmpty() && !scene.name.contains(filter)) continue;
        if (!renderGalleryScene(output, scene)) return 1;
        ++written;
    }
    // A filter may pick none of the gallery's scenes (only the real application).
    return written > 0 || !filter.isEmpty() ? 0 : 1;
}
