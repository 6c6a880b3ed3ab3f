// The Protected tab's test world.
#include "ProtectionWorld.hpp"

#include <filesystem>
#include <fstream>

#include "Design/Components/ProtectionPill.hpp"
#include "Features/Settings/ProtectionSettingsController.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

ProtectionWorld::ProtectionWorld(QObject* parent) : QObject(parent) {}

QString ProtectionWorld::home() const {
    return QString::fromStdString(HomeFolder::path());
}

// Looked up afresh on each call, so state_ may be set or replaced at any time. It is null until
// state_ holds a VelmoraAppState, and callers then do nothing or return an empty value.
ProtectionModel* ProtectionWorld::model() const {
    auto* state = qobject_cast<VelmoraAppState*>(state_);
    return state ? &state->protection() : nullptr;
}

// Changes the file only; the model is not reloaded here, so it has to be told to read the new
// text.
void ProtectionWorld::writeFile(const QString& text) {
    auto* protection = model();
    if (!protection) return;
    const auto& url = protection->store().url();
    if (text.isEmpty()) {
        std::filesystem::remove(url);
        return;
    }
    std::ofstream(url, std::ios::trunc) << text.toStdString();
}

QString ProtectionWorld::fileText() const {
    auto* protection = model();
    if (!protection) return {};
    // A missing file gives an empty string, the same answer as having no state.
    std::ifstream in(protection->store().url());
    return QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Starts from an empty list, so earlier entries are replaced and not merged. All entries share one
// timestamp, and the model is not reloaded.
void ProtectionWorld::writeLists(const QStringList& protectedPaths, const QStringList& skipped) {
    auto* protection = model();
    if (!protection) return;
    ProtectionList list;
    const auto now = std::chrono::system_clock::now();
    for (const auto& path : protectedPaths) list.protected_.push_back({path.toStdString(), now});
    for (const auto& path : skipped) list.skipped.push_back({path.toStdString(), now});
    protection->store().save(list);
}

int ProtectionWorld::asideCount() const {
    auto* protection = model();
    if (!protection) return 0;
    const auto& url = protection->store().url();
    // The prefix keeps the full file name with its extension, so the live file itself is not
    // counted. Only the file's own folder is searched, without subfolders, and that folder must
    // exist or the iterator throws.
    const std::string prefix = url.filename().string() + ".unreadable-";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(url.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) ++count;
    }
    return count;
}

QUrl ProtectionWorld::folder(const QString& relative) const {
    // Joined as text and not with the path operator, which would drop the temporary folder if
    // relative began with a slash. A folder that exists already is fine.
    const std::filesystem::path path = dir_.path().toStdString() + "/" + relative.toStdString();
    std::filesystem::create_directories(path);
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

QUrl ProtectionWorld::file(const QString& relative) const {
    const std::filesystem::path path = dir_.path().toStdString() + "/" + relative.toStdString();
    // The parents come first because ofstream creates no folders. Calling again with the same name
    // rewrites the one-byte file.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

void ProtectionWorld::useMacWords(QObject* controller) const {
    if (auto* tab = qobject_cast<ProtectionSettingsController*>(controller))
        tab->setWords(PlatformWords::macOS());
}

// Works without any state. The path matters only for "inside" and "holds" and the count only for
// "partial"; an unknown kind falls through to the free pill.
QVariantMap ProtectionWorld::pillState(const QString& kind, const QString& path, int count) const {
    const std::string home = HomeFolder::path();
    const std::string where = path.toStdString();
    if (kind == QStringLiteral("inside"))
        return ProtectionPill::content(ProtectionRowState::locked(ProtectionVerdict::inside(where)), home);
    if (kind == QStringLiteral("holds"))
        return ProtectionPill::content(ProtectionRowState::locked(ProtectionVerdict::holds(where)), home);
    if (kind == QStringLiteral("unreadable"))
        return ProtectionPill::content(ProtectionRowState::locked(ProtectionVerdict::listUnreadable()), home);
    if (kind == QStringLiteral("partial"))
        return ProtectionPill::content(ProtectionRowState::partial(count), home);
    return ProtectionPill::content(ProtectionRowState::free(), home);
}

}  // namespace velmora::test
