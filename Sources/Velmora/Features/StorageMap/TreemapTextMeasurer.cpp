/*
 * Measures text by its horizontal advance, building the metrics of each font once and finding them
 * again by the font's key.
 */
#include "Features/StorageMap/TreemapTextMeasurer.hpp"

#include <QFontMetricsF>
#include <QHash>

namespace velmora {

namespace {

class FontMetricsMeasurer final : public TreemapTextMeasurer {
public:
    double width(const QString& text, const QFont& font) const override {
        const QString key = font.key();
        auto found = metrics_.find(key);
        if (found == metrics_.end()) found = metrics_.insert(key, QFontMetricsF(font));
        return found->horizontalAdvance(text);
    }

private:
    // Filled by the const width() without a lock, so one measurer must not be shared between
    // threads.
    mutable QHash<QString, QFontMetricsF> metrics_;
};

}  // namespace

std::unique_ptr<TreemapTextMeasurer> TreemapTextMeasurer::fontMetrics() {
    return std::make_unique<FontMetricsMeasurer>();
}

}  // namespace velmora
