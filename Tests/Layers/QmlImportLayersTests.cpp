/*
 * Tests the layer checks in two ways: over the real sources and built modules, where each
 * violation becomes a failure carrying its message, and over small trees planted in a temporary
 * folder, where the outcome is known. Both read the order from the application's own Layers.txt,
 * so the planted cases hold only while that file keeps the order they assume, such as
 * Velmora/Shell above Velmora/State. The planted trees are expected to give no violation by
 * themselves. A case can therefore add one climbing line or file and require exactly one
 * violation.
 */
#include <gtest/gtest.h>

#include "IncludeLayers.hpp"
#include "QmlImportLayers.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

using velmora::test::checkQmldirLayers;
using velmora::test::checkQmlImportLayers;
using velmora::test::readLayerOrder;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace fs = std::filesystem;

namespace {

// The application's own order over a planted tree of QML files and one build
// file: a control, a page below another, the shell over both.
struct PlantedViews {
    TempDir dir;
    // Members are initialised in the order they are declared, so dir has to stay ahead of the path
    // built from it.
    fs::path sources = dir / "Sources";
    std::vector<std::string> order = readLayerOrder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Layers.txt");

    PlantedViews() {
        writeFile(sources / "Velmora/Design/Components/Card.qml", "import QtQuick\n\nItem {}\n");
        writeFile(sources / "Velmora/Features/Reclaim/ReclaimSheet.qml",
                  "import QtQuick\nimport Velmora.Design\n\nItem { Card {} }\n");
        // One view holds three forms of import: with a version, with an alias, and of a folder by
        // its quoted path. The quoted path names no module, and it has to pass although no folder
        // Local is planted.
        writeFile(sources / "Velmora/Features/Overview/OverviewView.qml",
                  "import QtQuick\nimport Velmora.Design 1.0\nimport Velmora.Features.Reclaim as Reclaim\n"
                  "import \"../Local\"\nItem {}\n");
        // Two imports share a line here, so the first module's name ends at the semicolon and not
        // at the line break.
        writeFile(sources / "Velmora/Shell/Main.qml",
                  "import Velmora.Features.Overview; import QtQuick\nItem {}\n");
        // C++ that loads views of its own layer and of lower ones; a comment naming a URL loads nothing.
        writeFile(sources / "Velmora/App/WindowHost.cpp",
                  "engine.load(QUrl(QStringLiteral(\"qrc:/Velmora/Shell/Main.qml\")));\n"
                  "make(QUrl(\"qrc:/Velmora/Design/Components/Card.qml\"));\n");
        // Velmora/Design is above Velmora/Platform, so the URL in the comment would count as a
        // violation if comments were read. The bare "qrc:/Velmora/" in the code names no layer and
        // has to pass too.
        writeFile(sources / "Velmora/Platform/Fonts.cpp",
                  "// The faces, under qrc:/Velmora/Design/Fonts/.\nconst char* base = \"qrc:/Velmora/\";\n");
        // The commented IMPORTS would climb from Overview to the shell if it were read. Adjacent
        // literals join, so "Velmora.Shell" still belongs to the comment line begun in the literal
        // before it. The real lists below it name lower layers only, one of them with a version
        // after a slash.
        writeFile(
            sources / "Velmora/CMakeLists.txt",
            "qt_add_qml_module(VelmoraOverview\n  URI Velmora.Features.Overview\n  # below it: IMPORTS "
            "Velmora.Shell\n"
            "  IMPORTS QtQuick Velmora.Design/1.0\n  DEPENDENCIES Velmora.Features.Reclaim\n  QML_FILES "
            "a.qml)\n");
    }
};

}  // namespace

TEST(QmlImportLayers, TheSourcesImportOnlyDownwards) {
    const fs::path sources = fs::path(VELMORA_SOURCE_DIR) / "Sources";
    // ADD_FAILURE records and carries on, so one run lists every violation instead of stopping at
    // the first.
    for (const auto& violation : checkQmlImportLayers(sources, readLayerOrder(sources / "Layers.txt"))) {
        ADD_FAILURE() << violation.message;
    }
}

TEST(QmlImportLayers, DownwardImportsPassWithVersionsAliasesAndFolders) {
    PlantedViews views;
    EXPECT_TRUE(checkQmlImportLayers(views.sources, views.order).empty());
}

TEST(QmlImportLayers, EachClimbingImportIsNamedWithItsFileAndLayers) {
    // Each row plants one climbing import and gives the whole message: the file, the module, then
    // the two layers. The layer can be a folder further up than the file's own: Pill.qml lies in
    // Velmora/Design/Components but is reported under Velmora/Design. The second row shows that
    // features are layers of their own, ordered among themselves. The imports also vary in form:
    // indented, with version and alias, and ended by a semicolon.
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } climbs[] = {
        {"Velmora/Design/Components/Pill.qml",
         "import QtQuick\n  import Velmora.Features.Overview\nItem {}\n",
         "Velmora/Design/Components/Pill.qml imports Velmora.Features.Overview: "
         "Velmora/Features/Overview is above Velmora/Design"},
        {"Velmora/Features/Reclaim/ReclaimRow.qml", "import Velmora.Features.Overview 1.0 as Page\n",
         "Velmora/Features/Reclaim/ReclaimRow.qml imports Velmora.Features.Overview: "
         "Velmora/Features/Overview is above Velmora/Features/Reclaim"},
        {"Velmora/State/Boot/BootView.qml", "import Velmora.Shell;\n",
         "Velmora/State/Boot/BootView.qml imports Velmora.Shell: Velmora/Shell is above Velmora/State"},
    };
    for (const auto& climb : climbs) {
        // A new tree for each row keeps the climbing file of an earlier row out of the count.
        PlantedViews planted;
        writeFile(planted.sources / climb.file, climb.text);
        const auto violations = checkQmlImportLayers(planted.sources, planted.order);
        // The assertion guards the access to violations[0]. It leaves the test when it fails, so
        // the rows after a failing one do not run.
        ASSERT_EQ(violations.size(), 1u) << climb.file;
        EXPECT_EQ(violations[0].message, climb.message);
    }
}

TEST(QmlImportLayers, CodeLoadingAViewOfAHigherLayerByItsURLIsCaught) {
    // The rows cover a source file and a header, and a URL in QStringLiteral as well as in a
    // u"…"_s literal. The message says "loads" with the full URL, where a QML import says
    // "imports" with the module's name.
    const struct {
        const char* file;
        const char* text;
        const char* message;
    } climbs[] = {
        {"Velmora/Platform/QmlSetUp.cpp",
         "QQmlComponent style(&engine, QUrl(QStringLiteral(\"qrc:/Velmora/Design/Components/Style.qml\")));\n",
         "Velmora/Platform/QmlSetUp.cpp loads qrc:/Velmora/Design/Components/Style.qml: "
         "Velmora/Design is above Velmora/Platform"},
        {"Velmora/Features/Reclaim/ReclaimWindow.hpp", "    const QString page = u\"qrc:/Velmora/Shell/Main.qml\"_s;\n",
         "Velmora/Features/Reclaim/ReclaimWindow.hpp loads qrc:/Velmora/Shell/Main.qml: "
         "Velmora/Shell is above Velmora/Features/Reclaim"},
    };
    for (const auto& climb : climbs) {
        PlantedViews planted;
        writeFile(planted.sources / climb.file, climb.text);
        const auto violations = checkQmlImportLayers(planted.sources, planted.order);
        ASSERT_EQ(violations.size(), 1u) << climb.file;
        EXPECT_EQ(violations[0].file, climb.file);
        EXPECT_EQ(violations[0].message, climb.message);
    }
}

TEST(QmlImportLayers, AModuleDeclaringAClimbingImportIsCaught) {
    // The version stays part of the reported name here: the second row expects
    // "Velmora.Features.Settings/1.0" in full.
    const struct {
        const char* keyword;
        const char* uri;
    } declared[] = {{"IMPORTS", "Velmora.Shell"},
                    {"OPTIONAL_IMPORTS", "Velmora.Features.Settings/1.0"},
                    {"DEPENDENCIES", "Velmora.App"}};
    for (const auto& declaration : declared) {
        PlantedViews planted;
        // The climbing module comes second in its list, after QtQuick, so reading only the first
        // name after the keyword would miss it. The second row writes "OPTIONAL_IMPORTS QtQuick
        // Velmora.Features.Settings/1.0", and QML_FILES on the next line ends the list.
        writeFile(planted.sources / "Velmora/Design/CMakeLists.txt",
                  std::string("qt_add_qml_module(VelmoraDesign URI Velmora.Design VERSION 1.0\n  ") +
                      declaration.keyword + " QtQuick " + declaration.uri + "\n  QML_FILES Card.qml)\n");
        const auto violations = checkQmlImportLayers(planted.sources, planted.order);
        ASSERT_EQ(violations.size(), 1u) << declaration.uri;
        // A violation in a build file is reported under the URI of the module declared there, not
        // under the path of CMakeLists.txt.
        EXPECT_EQ(violations[0].file, "module Velmora.Design");
        EXPECT_EQ(violations[0].include, declaration.uri);
    }
}

namespace {

// A build's QML import folder with the qmldir of Velmora.Features.Overview,
// whose modules below it are the design system, the state and the Reclaim sheet.
struct PlantedModules {
    TempDir dir;
    fs::path qml = dir / "qml";
    std::vector<std::string> order = readLayerOrder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Layers.txt");

    // The extra lines follow a line break, so they start a line of their own at the end of
    // Overview's qmldir. With the default empty string the folder holds downward dependencies
    // only.
    explicit PlantedModules(const std::string& more = "") {
        // Besides the dependencies, the text holds lines that name files or types and import
        // nothing, such as linktarget, typeinfo and the OverviewView entry. "auto" stands where
        // another line has a version.
        writeFile(qml / "Velmora/Features/Overview/qmldir",
                  "module Velmora.Features.Overview\nlinktarget VelmoraFeaturesOverviewplugin\n"
                  "typeinfo VelmoraFeaturesOverview.qmltypes\ndepends QtQuick\ndepends Velmora.Design 1.0\n"
                  "import Velmora.State auto\noptional import Velmora.Features.Reclaim\n"
                  "OverviewView 1.0 OverviewView.qml\n" +
                      more);
        writeFile(qml / "Velmora/Design/qmldir", "module Velmora.Design\ndepends QtQuick\n");
        // A module outside Velmora with an import of its own, which the check has to let pass.
        writeFile(qml / "QtQuick/qmldir", "module QtQuick\nimport QtQml auto\n");
    }
};

}  // namespace

TEST(QmlImportLayers, TheBuildsModulesDependOnlyDownwards) {
#ifdef VELMORA_QML_DIR
    const fs::path qml(VELMORA_QML_DIR);
    // A wrong or empty import folder would offer no violation to find, and the loop below would
    // pass without checking a thing. Requiring two known modules first rules that out.
    ASSERT_TRUE(fs::exists(qml / "Velmora/Design/qmldir")) << qml;
    ASSERT_TRUE(fs::exists(qml / "Velmora/Shell/qmldir")) << qml;
    for (const auto& violation :
         checkQmldirLayers(qml, readLayerOrder(fs::path(VELMORA_SOURCE_DIR) / "Sources" / "Layers.txt"))) {
        ADD_FAILURE() << violation.message;
    }
#else
    // Without the folder's macro there is nothing to read, so the test shows as skipped rather
    // than passed.
    GTEST_SKIP() << "a build without the desktop application has no QML modules";
#endif
}

TEST(QmlImportLayers, QmldirImportsAndDependenciesDownwardsPass) {
    PlantedModules modules;
    EXPECT_TRUE(checkQmldirLayers(modules.qml, modules.order).empty());
}

TEST(QmlImportLayers, AQmldirClimbingByAnyKindOfLineIsCaught) {
    // Each row is one kind of qmldir line, added to Overview's otherwise passing file. Unlike in
    // the build file cases, the version is not part of the reported name: "import
    // Velmora.Features.Settings 1.0" is expected as "Velmora.Features.Settings".
    const struct {
        const char* line;
        const char* uri;
        const char* above;
    } climbs[] = {{"depends Velmora.Shell\n", "Velmora.Shell", "Velmora/Shell"},
                  {"import Velmora.Features.Settings 1.0\n", "Velmora.Features.Settings", "Velmora/Features/Settings"},
                  {"optional import Velmora.App\n", "Velmora.App", "Velmora/App"},
                  {"default import Velmora.Features.StorageMap\n", "Velmora.Features.StorageMap",
                   "Velmora/Features/StorageMap"}};
    for (const auto& climb : climbs) {
        PlantedModules modules(climb.line);
        const auto violations = checkQmldirLayers(modules.qml, modules.order);
        ASSERT_EQ(violations.size(), 1u) << climb.line;
        EXPECT_EQ(violations[0].file, "Velmora/Features/Overview/qmldir");
        EXPECT_EQ(violations[0].include, climb.uri);
        EXPECT_EQ(violations[0].message, std::string("Velmora/Features/Overview/qmldir imports ") + climb.uri + ": " +
                                             climb.above + " is above Velmora/Features/Overview");
    }
}

TEST(QmlImportLayers, AQmldirInTheFolderOfAnotherModuleIsCaught) {
    PlantedModules modules;
    // The constructor has already written this path with the right module name. Overview's
    // dependency on Velmora.Design still points downwards, so the mismatch between module and
    // folder is the one violation expected.
    writeFile(modules.qml / "Velmora/Design/qmldir", "module Velmora.Shell\n");
    const auto violations = checkQmldirLayers(modules.qml, modules.order);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].message,
              "Velmora/Design/qmldir declares the module Velmora.Shell, not that of its folder Velmora/Design");
}
