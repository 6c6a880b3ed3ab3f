// The shell's rules for QML.
#include "Shell/ShellRules.hpp"

#include <QVariantMap>

#include "Services/Update/UpdaterController.hpp"
#include "State/AppVersionNote.hpp"
#include "State/VolumeCardFigures.hpp"

namespace velmora {

// Converts QML values into the C++ types of the volume card and version note rules, calls those
// rules, and turns their results back into maps. It keeps nothing between calls, so QML has to
// pass in everything a result depends on.
ShellRules::ShellRules(QObject* parent) : QObject(parent) {}

QVariantMap ShellRules::volumeCard(const QVariant& volume, const QString& driveName) const {
    std::optional<VolumeCapacity> capacity;
    // A null, an invalid value, one that is no map and an empty map all leave capacity unset,
    // which is not the same as a volume of 0 bytes.
    if (volume.isValid() && !volume.isNull() && volume.canConvert<QVariantMap>()) {
        const auto map = volume.toMap();
        if (!map.isEmpty()) {
            // An optional key: when it is missing, the value is invalid and becomes nullopt, so an
            // unknown figure is not taken for 0 free bytes. The two byte counts below do read as 0
            // when missing.
            const QVariant free = map.value(QStringLiteral("freeBytes"));
            capacity = VolumeCapacity{
                map.value(QStringLiteral("name")).toString().toStdString(),
                map.value(QStringLiteral("totalBytes")).toLongLong(),
                map.value(QStringLiteral("availableBytes")).toLongLong(),
                free.isValid() ? std::optional<std::int64_t>(free.toLongLong()) : std::nullopt};
        }
    }
    std::optional<std::string> drive;
    // QML passes an empty name for no drive; the rule expects an unset optional.
    if (!driveName.isEmpty()) drive = driveName.toStdString();
    const auto figures = VolumeCardFigures::make(capacity, drive);
    return {
        {QStringLiteral("title"), QString::fromStdString(figures.title)},
        {QStringLiteral("isDrive"), figures.isDrive},
        {QStringLiteral("usedFraction"), figures.usedFraction},
        {QStringLiteral("percentage"), figures.percentage.value_or(-1)},
        {QStringLiteral("usedText"), QString::fromStdString(figures.usedText)},
        {QStringLiteral("freeText"), QString::fromStdString(figures.freeText)},
        {QStringLiteral("notConnected"), figures.notConnected},
        {QStringLiteral("help"), QString::fromStdString(figures.help)},
    };
}

QVariant ShellRules::versionNote(bool updatesAvailable, const QString& phase, bool asked, bool hovering) const {
    AppUpdatePhase current;
    // A phase name that is not recognised counts as idle.
    current.kind = UpdaterController::kind(phase).value_or(AppUpdatePhase::Kind::idle);
    const auto note = AppVersionNote::note(updatesAvailable, current, asked, hovering);
    // A wrapped nullptr reaches QML as null, whereas a default QVariant would arrive as undefined.
    if (!note) return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("text"), QString::fromStdString(note->text)},
                       {QStringLiteral("tint"), QString::fromStdString(note->tint)}};
}

}  // namespace velmora
