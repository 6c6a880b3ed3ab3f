// The free-space figure's content as FreeSpaceFigure.qml takes it: {gainText,
// tone, tooltip, settling, settlingHelp, explains, headline, paragraphs:
// [{styled, linkText, linkURL}]}.
#pragma once

#include <QVariantMap>

#include "Features/Reclaim/FreeSpaceFigureContent.hpp"

namespace velmora {

QVariantMap freeSpaceFigureMap(const FreeSpaceFigureContent& figure);

}  // namespace velmora
