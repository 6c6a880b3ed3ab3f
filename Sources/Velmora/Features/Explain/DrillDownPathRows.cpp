/*
 * Turns the index's path rows into plain variant maps, so that a QML list can draw them without
 * calling back into C++. Each map is built from its own row except for last, which depends on the
 * row's position. The order of the input is kept.
 */
#include "Features/Explain/DrillDownPathRows.hpp"

#include <QString>
#include <QVariantMap>

#include "Design/Formatting/Formatting.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

QVariantList DrillDownPathRows::maps(const std::vector<CategoryPathRow>& rows) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        const QString path = QtPath::text(row.path);
        // allocSize goes over as a double, the number type of QML, which is exact up to 2^53
        // bytes. With three rows only index 2 gets last, as 2 + 1 == 3.
        list.push_back(QVariantMap{
            {QStringLiteral("key"), path},
            {QStringLiteral("path"), path},
            {QStringLiteral("shownPath"), QString::fromStdString(VisibleName::of(row.path))},
            {QStringLiteral("allocSize"), static_cast<double>(row.allocSize)},
            {QStringLiteral("sizeText"), QString::fromStdString(formatBytes(row.allocSize))},
            {QStringLiteral("isDirectory"), row.isDirectory},
            {QStringLiteral("symbol"),
             row.isDirectory ? QStringLiteral("folder.fill") : QStringLiteral("doc")},
            {QStringLiteral("last"), index + 1 == rows.size()},
        });
    }
    return list;
}

}  // namespace velmora
