// The drawing rules of the folder investigation's charts, which QML only
// draws: the children bar (segment widths 1.5 apart over the folder's
// total, the even/odd fill, the dimming of every segment but the hovered
// one, the hover's leave rule, tooltips and the one accessibility label),
// the six-column age histogram (bar heights over the fullest bucket with a
// 2-point floor, the undated colour, labels and tooltips) and the reclaim
// chip's tone by tier. Pure; GUI thread for the QML side.
//
// QML hands children as maps {path, name, bytes, category} and slices as
// maps {bucket, bytes}, with `bucket` the age bucket's stored name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "Model/ReclaimSafety.hpp"
#include "Query/AgeSlice.hpp"
#include "Query/InvestigationChild.hpp"

namespace velmora {

class InvestigationCharts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double segmentGap = 1.5;
    static constexpr double histogramHeight = 38;
    static constexpr double dimmedOpacity = 0.45;

    struct Segment {
        std::string path;  // empty for "Other"
        std::string name;
        double width = 0;
        double fillOpacity = 1;  // 1 for even children, 0.72 for odd ones
        std::string category;    // the dominant category's stored name, or ""
        std::string tooltip;
        bool other = false;
    };
    struct Column {
        AgeBucket bucket = AgeBucket::undated;
        double height = 0;
        bool undated = false;
        std::string label;
        std::string tooltip;
    };

    // The children's segments, then "Other" when `otherBytes` > 0.
    static std::vector<Segment> barSegments(const std::vector<InvestigationChild>& children,
                                            std::int64_t otherBytes, std::int64_t total, double width);
    // "<name> <bytes>" of the first five children, joined with ", ".
    static std::string barLabel(const std::vector<InvestigationChild>& children);
    // 0.45 while another path is hovered, else 1.
    static double segmentOpacity(const std::optional<std::string>& hovered, const std::string& path);
    // What `hovered` becomes when the pointer leaves the segment of `path`.
    static std::optional<std::string> afterLeave(const std::optional<std::string>& hovered,
                                                 const std::string& path);
    static std::vector<Column> histogram(const std::vector<AgeSlice>& slices, double area = histogramHeight);
    // Every slice's "<display name> <bytes>", joined with ", ".
    static std::string histogramLabel(const std::vector<AgeSlice>& slices);
    // "ok", "warn" or "danger" (also the Theme colour of the chip's fill).
    static std::string tierTone(ReclaimSafety tier);

    // The same for QML.
    Q_INVOKABLE static QVariantList segments(const QVariantList& children, double otherBytes, double total,
                                             double width);
    Q_INVOKABLE static QString accessibleBar(const QVariantList& children);
    Q_INVOKABLE static double opacity(const QVariant& hovered, const QString& path);
    Q_INVOKABLE static QVariant leave(const QVariant& hovered, const QString& path);
    Q_INVOKABLE static QVariantList columns(const QVariantList& slices);
    Q_INVOKABLE static QString accessibleHistogram(const QVariantList& slices);
    Q_INVOKABLE static QString tone(const QString& tier);
    Q_INVOKABLE static QString bytesText(double bytes);
};

}  // namespace velmora
