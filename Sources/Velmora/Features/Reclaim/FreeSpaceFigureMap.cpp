/*
 * Turns the free-space figure's content into a nested QVariantMap that QML can read. Strings
 * become QString, the two flags stay booleans, and the paragraphs become a list of maps under one
 * key. The keys are the contract with the view: nothing checks them at compile time, and a key
 * renamed on one side alone reads as undefined in QML.
 */
#include "Features/Reclaim/FreeSpaceFigureMap.hpp"

#include <QString>
#include <QVariantList>

namespace velmora {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

QVariantMap freeSpaceFigureMap(const FreeSpaceFigureContent& figure) {
    QVariantList paragraphs;
    // The list keeps the content's order; no paragraphs give an empty list, not a missing key.
    for (const auto& paragraph : figure.paragraphs) {
        paragraphs.append(QVariantMap{{QStringLiteral("styled"), text(paragraph.styled)},
                                      {QStringLiteral("linkText"), text(paragraph.linkText)},
                                      {QStringLiteral("linkURL"), text(paragraph.linkURL)}});
    }
    return {{QStringLiteral("label"), text(figure.label)},
            {QStringLiteral("gainText"), text(figure.gainText)},
            {QStringLiteral("note"), text(figure.note)},
            {QStringLiteral("tone"), text(figure.tone)},
            {QStringLiteral("tooltip"), text(figure.tooltip)},
            {QStringLiteral("settling"), figure.settling},
            {QStringLiteral("settlingHelp"), text(figure.settlingHelp)},
            {QStringLiteral("explains"), figure.explains},
            {QStringLiteral("headline"), text(figure.headline)},
            {QStringLiteral("paragraphs"), paragraphs}};
}

}  // namespace velmora
