/*
 * Builds the row actions' labels: the reveal text is adapted to the platform's words and
 * translated once at construction, while the explain texts are made per call, a path being cut to
 * its last component first.
 */
#include "Design/Formatting/RowActionTexts.hpp"

#include <QJSEngine>

#include "Model/L10n.hpp"

namespace velmora {

RowActionTexts::RowActionTexts(const PlatformWords& words, QObject* parent)
    : QObject(parent), reveal_(QString::fromStdString(L10n::tr(words.adapt("Reveal in Finder")))) {}

RowActionTexts* RowActionTexts::create(QQmlEngine*, QJSEngine*) {
    return new RowActionTexts();
}

QString RowActionTexts::explainLabel(const QString& path) {
    // Trailing slashes would leave an empty name: "/data/Movies//" becomes "/data/Movies", then
    // "Movies". The size check keeps "/" itself.
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString name = trimmed == QStringLiteral("/") || slash < 0 ? trimmed : trimmed.mid(slash + 1);
    return explainLabelFor(name);
}

QString RowActionTexts::explainLabelFor(const QString& title) {
    return QString::fromStdString(L10n::tr("Explain {} with AI", title.toStdString()));
}

}  // namespace velmora
