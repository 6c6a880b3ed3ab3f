// Files and a plan under names that would show something other than themselves.
#include "PlantedNamesWorld.hpp"

#include <fstream>

#include "../DevCacheRows.hpp"
#include "../ReclaimFakes.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "AppRemoval/AppRemovalRefusal.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/QuickLook/QuickLookController.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/Date.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/VisibleName.hpp"
#include "PlantedNames.hpp"
#include "QuickOwnership.hpp"
#include "State/ReclaimSession.hpp"
#include "ToolbarWorld.hpp"

namespace velmora::test {

namespace {

// Joined as bytes and not as a QString, because a planted name need not be valid UTF-8 and would
// lose its bad bytes in the conversion.
std::string plantedPath(const QString& folder, const std::string& name) {
    return folder.toStdString() + "/" + name;
}

std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const auto& planted : plantedNames()) out.push_back(planted.name);
    return out;
}

// The visible form is made from the raw bytes first. Converted to a QString before that, a byte
// that is not valid UTF-8 would already have become U+FFFD.
QString visible(const std::string& bytes) {
    return QString::fromStdString(VisibleName::of(bytes));
}

// A line break or a tab: a view's own text may hold them (a tooltip of
// several lines, a file's text in its preview), a name never shows them.
bool isLayout(char32_t c) {
    return c == U'\n' || c == U'\t';
}

// Whether the visible-name form writes the character out where it stands
// between two letters; never the backslash that begins what it wrote.
bool isWrittenOut(const QString& character) {
    if (character == QStringLiteral("\\")) return false;
    const std::string between = "a" + character.toStdString() + "a";
    // Any difference from the input counts, so the rules for which characters are written out stay
    // in VisibleName alone.
    return VisibleName::of(between) != between;
}

// Whether the text holds the name whole: not inside a longer name, which
// the visible form writes as it is (".ssh " in "..ssh .velmora-swap").
bool holdsWhole(const QString& text, const QString& name) {
    const auto ofAName = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
               c == QLatin1Char('_');
    };
    // Each occurrence is tried, moving on by one character so that overlapping ones are seen too.
    // In "..ssh .velmora-swap" the name ".ssh " is found at 1, but the dot at 0 belongs to a name,
    // so it is refused; no other follows and the answer is false.
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !ofAName(text[at - 1])) && (end == text.size() || !ofAName(text[end]))) return true;
    }
    return false;
}

}  // namespace

// Built once, on first use, and kept for the life of the program, so the reference stays valid.
// The table's names come first, so an index into the table means the same name in this longer
// list.
const std::vector<std::string>& everyPlantedName() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made = tableNames();
        const std::string stem = "long-";
        const std::string tail = ".bin";
        for (const auto& lookalike : lookalikeNames()) made.push_back(lookalike.name);
        // The x's fill what the stem and tail leave: 250 - 5 - 4 = 241, for a name of exactly 250
        // bytes. That stays within the 255 bytes common Linux file systems allow.
        made.push_back(stem + std::string(250 - stem.size() - tail.size(), 'x') + tail);
        return made;
    }();
    return names;
}

PlantedNamesWorld::PlantedNamesWorld(QObject* parent) : QObject(parent) {}

// Defaulted here, where QuickLookController is a complete type, as deleting the controllers held
// by previews_ requires.
PlantedNamesWorld::~PlantedNamesWorld() = default;

// The list behind every index this class takes. Which one it is depends on everyName_, so the same
// call can cover more names once that is set.
const std::vector<std::string>& PlantedNamesWorld::names() const {
    static const std::vector<std::string> table = tableNames();
    return everyName_ ? everyPlantedName() : table;
}

QStringList PlantedNamesWorld::shown() const {
    QStringList out;
    for (const auto& name : names()) out << visible(name);
    return out;
}

QStringList PlantedNamesWorld::appsShown() const {
    QStringList out;
    for (const auto& app : applicationNames()) out << visible(app.name);
    return out;
}

// Gives each planted application ten small files and one rollup in the store, under the scan with
// the given id. Nothing is written when the object passed is not a ToolbarWorld.
void PlantedNamesWorld::addApps(QObject* toolbarWorld, const QString& id, const QString& folder) {
    auto* world = qobject_cast<ToolbarWorld*>(toolbarWorld);
    if (world == nullptr) return;
    std::vector<ScanRecord> records;
    std::int64_t bytes = 3'000'000'000;
    for (const auto& app : applicationNames()) {
        for (int i = 0; i < 10; ++i) {
            ScanRecord record;
            record.path = folder.toStdString() + "/" + app.id + "/part-" + std::to_string(i) + ".bin";
            // The counter is shared with addFiles() and goes on across calls, and its two low
            // bytes become part of the identity: file 300 gives 0x2C, 0x01. The first byte, 0xEF
            // here and 0xEE there, keeps the two groups apart.
            ++files_;
            record.fileResourceIdentifier = {0xEF, static_cast<std::uint8_t>(files_ & 0xff),
                                             static_cast<std::uint8_t>(files_ >> 8)};
            // Small files: the applications' rollups carry their size, and
            // the pages that list the largest files keep listing the planted ones.
            record.size = record.allocSize = 1'000'000 + i;
            record.linkCount = 1;
            record.isRegularFile = true;
            record.scanId = id.toStdString();
            record.category = "Apps";
            record.bundleId = app.id;
            records.push_back(std::move(record));
        }
        // The size is split evenly between binary and container. It falls by 200 MB per
        // application, from 3 GB, and app() repeats that same series.
        AppRollupStore::write(world->store(),
                              AppRollup{std::nullopt, id.toStdString(), app.id, app.name, bytes,
                                        R"({"binary":)" + std::to_string(bytes / 2) + R"(,"container":)" +
                                            std::to_string(bytes / 2) + "}"});
        bytes -= 200'000'000;
    }
    ScanRecordStore::write(world->store(), records);
}

// Answers from the table and not from the store, so its size has to follow addApps(): index 2
// gives 3 GB - 2 * 200 MB = 2.6 GB in both. An index out of range gives an empty map.
QVariantMap PlantedNamesWorld::app(int index) const {
    const auto& apps = applicationNames();
    if (index < 0 || static_cast<std::size_t>(index) >= apps.size()) return {};
    const auto& app = apps[static_cast<std::size_t>(index)];
    return {{QStringLiteral("bundleId"), QString::fromStdString(app.id)},
            {QStringLiteral("name"), QString::fromStdString(app.name)},
            {QStringLiteral("bytes"), 3e9 - 2e8 * index}};
}

// Makes a session for removing one planted application, with its Flatpak folder and its data
// folder as the two items. The paths are only named in the plan; no file is created. An index out
// of range gives null.
QObject* PlantedNamesWorld::removal(const QString& folder, int index) {
    const auto& apps = applicationNames();
    if (index < 0 || static_cast<std::size_t>(index) >= apps.size()) return nullptr;
    const auto& app = apps[static_cast<std::size_t>(index)];
    const std::string home = folder.toStdString();
    AppRemovalPlan removal;
    removal.bundleId = app.id;
    removal.displayName = app.name;
    // Set before the items, which read the path back through the optional; the uninstall command
    // likewise needs the bundle id set above.
    removal.appPath = home + "/.local/share/flatpak/app/" + app.id;
    removal.appCommand = FlatpakUninstall::command(removal.bundleId);
    removal.items = {{*removal.appPath, AppRemovalItemKind::app, 310'000'000},
                     {home + "/.var/app/" + app.id, AppRemovalItemKind::container, 168'000'000}};
    auto made = ReclaimSession::make(
        removal.reclaimPlan("SHEET", "5B000000-0000-4000-8000-0000000000E2",
                            std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'100))),
        removal);
    // The line the plan shows when the application runs as it is about to run.
    made->setErrorMessage(AppRemovalRefusal::running(app.name).message(app.name));
    // Callers get a plain pointer, so this shared one is what keeps the session alive for as long
    // as the world.
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

// Writes one file record per name, each a tenth smaller than the one before: 1,000, 900, 810. The
// falling sizes let a list sorted by size show the names in the order of names(). The records go
// into the store only, with no file made on disk.
void PlantedNamesWorld::addFiles(QObject* toolbarWorld, const QString& id, const QString& folder,
                                 double bytes) {
    auto* world = qobject_cast<ToolbarWorld*>(toolbarWorld);
    if (world == nullptr) return;
    std::vector<ScanRecord> records;
    auto size = static_cast<std::int64_t>(bytes);
    for (const auto& name : names()) {
        ScanRecord record;
        record.path = plantedPath(folder, name);
        // Identities of their own, apart from those the world gives its files.
        ++files_;
        record.fileResourceIdentifier = {0xEE, static_cast<std::uint8_t>(files_ & 0xff),
                                         static_cast<std::uint8_t>(files_ >> 8)};
        record.size = size;
        record.allocSize = size;
        record.linkCount = 1;
        record.isRegularFile = true;
        record.scanId = id.toStdString();
        record.category = "Other";
        record.addedAt = Date{std::chrono::seconds{1'700'000'000}};
        records.push_back(std::move(record));
        size -= size / 10;
    }
    // Written in one call once all records are built.
    ScanRecordStore::write(world->store(), records);
}

// One cache row per name, each 30 MB smaller than the last, so 900 MB is followed by 870 MB and
// the order by size follows names().
void PlantedNamesWorld::addDevCaches(QObject* toolbarWorld, const QString& id, const QString& folder) {
    auto* world = qobject_cast<ToolbarWorld*>(toolbarWorld);
    if (world == nullptr) return;
    std::int64_t size = 900'000'000;
    for (const auto& name : names()) {
        DevCacheRecord row = devCacheRow("JetBrains", plantedPath(folder, name), "auto", size);
        row.scanId = id.toStdString();
        DevCacheStore::write(world->store(), row);
        size -= 30'000'000;
    }
}

// Makes a session whose plan shows planted names in all three of its lists: items to move to the
// Trash, one already gone and one protected.
QObject* PlantedNamesWorld::session(const QString& folder) {
    ReclaimPlan plan{"5B000000-0000-4000-8000-0000000000E1",
                     "SHEET",
                     std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'100)),
                     {},
                     {},
                     {}};
    std::int64_t size = 190'000'000;
    for (const auto& name : names()) {
        plan.items.push_back(trashItem(plantedPath(folder, name), size));
        size -= 7'000'000;
    }
    // These two come from the fixed table whatever everyName_ says, and the table must have at
    // least six entries because the index is not checked. The endings ".old" and " kept" make
    // their paths differ from those of the items.
    const auto& table = plantedNames();
    plan.alreadyGone.push_back(trashItem(plantedPath(folder, table[4].name) + ".old", 4'000'000));
    const std::string held = plantedPath(folder, table[5].name) + " kept";
    plan.protectedItems.push_back({trashItem(held, 3'000'000), held, "Protected"});
    auto made = ReclaimSession::make(plan);
    sessions_.push_back(made);
    return keptByCpp(made.get());
}

// The path as a QString, which is faithful only for names isText() accepts; in others the bad
// bytes have turned into U+FFFD. An index out of range gives an empty string.
QString PlantedNamesWorld::pathOf(const QString& folder, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= names().size()) return {};
    return QString::fromStdString(plantedPath(folder, names()[static_cast<std::size_t>(index)]));
}

// Writes a real file under the planted name in the world's own folder and shows it. The isText()
// check also covers the range of the index, so the name can be read below without another test.
QObject* PlantedNamesWorld::preview(int index) {
    if (!isText(index)) return nullptr;
    const std::string path = dir_.path().toStdString() + "/" + names()[static_cast<std::size_t>(index)];
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the preview opens it.
    std::ofstream(path, std::ios::binary) << "A note under a planted name.\n";
    // Held by pointer, so the controllers given out earlier stay where they are when the list
    // grows.
    previews_.push_back(std::make_unique<QuickLookController>());
    previews_.back()->show(QString::fromStdString(path));
    return keptByCpp(previews_.back().get());
}

// True when the name survives the trip to QString and back unchanged, which a name with invalid
// UTF-8 does not. Such a name cannot be handed to an interface that takes a QString.
bool PlantedNamesWorld::isText(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= names().size()) return false;
    const std::string& name = names()[static_cast<std::size_t>(index)];
    return QString::fromStdString(name).toStdString() == name;
}

// Looks for a planted name that reached a view's text unconverted and describes the first trace
// found; an empty answer means none. The first pass goes by single characters, the second by whole
// names and pieces of them. Findings quote the visible form, so the message itself shows no raw
// name.
QString PlantedNamesWorld::rawIn(const QString& text) const {
    // Code points rather than UTF-16 units, so a character outside the basic plane is tested whole
    // and not as two surrogates.
    const std::u32string codePoints = text.toStdU32String();
    for (std::size_t at = 0; at < codePoints.size(); ++at) {
        const char32_t c = codePoints[at];
        const QString where = QStringLiteral(" at %1").arg(at);
        // Tested first, as it is the trace left by a byte that was converted without the visible
        // form.
        if (c == 0xFFFD) return QStringLiteral("a U+FFFD for a byte") + where;
        if (isLayout(c)) continue;
        if (isWrittenOut(QString::fromUcs4(&c, 1)))
            return QStringLiteral("a raw U+%1")
                       .arg(QString::number(static_cast<uint>(c), 16).toUpper(), 4, QLatin1Char('0')) +
                   where;
    }
    std::vector<std::string> planted = names();
    for (const auto& app : applicationNames()) planted.push_back(app.name);
    for (const auto& name : planted) {
        const QString asIs = QString::fromStdString(name);
        // Two kinds of name cannot be searched for: one that does not survive as a QString, whose
        // bytes the first pass finds as U+FFFD, and one whose visible form equals the name, which
        // is right to appear as it is.
        if (asIs.toStdString() != name || visible(name) == asIs) continue;
        if (holdsWhole(text, asIs)) return QStringLiteral("the name \"%1\" as it is").arg(visible(name));
        // A line break or tab of the name, with its neighbours.
        const std::u32string nameCodePoints = asIs.toStdU32String();
        // The first pass lets line breaks and tabs through, so a name holding one could slip by
        // when the text has only part of it. Searching for the character with its neighbours
        // catches that.
        for (std::size_t at = 0; at < nameCodePoints.size(); ++at) {
            if (!isLayout(nameCodePoints[at])) continue;
            // For a tab at 3 the piece is characters 2 to 4; at 0 there is nothing before it, so
            // it is 0 and 1. At the end of the name substr() stops by itself.
            const std::size_t from = at == 0 ? 0 : at - 1;
            const QString piece = QString::fromStdU32String(nameCodePoints.substr(from, at + 2 - from));
            if (text.contains(piece))
                return QStringLiteral("a piece of the name \"%1\" as it is").arg(visible(name));
        }
    }
    return {};
}

}  // namespace velmora::test
