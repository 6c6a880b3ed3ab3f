// How wide one line of text is in a font: the treemap measures every label
// with the font it draws it with. fontMetrics() measures with Qt's font
// metrics, the advance of the laid-out line (one measurer per painting pass:
// it keeps the metrics of the fonts it has met); tests give fixed widths.
#pragma once

#include <memory>

#include <QFont>
#include <QString>

namespace velmora {

class TreemapTextMeasurer {
public:
    virtual ~TreemapTextMeasurer() = default;
    virtual double width(const QString& text, const QFont& font) const = 0;

    static std::unique_ptr<TreemapTextMeasurer> fontMetrics();
};

}  // namespace velmora
