// The Docker panel's meter and row figures for QML, as maps the views read:
// meter(image, prunable, followUp), partRow(kind, entry, hasRecord, hasScan)
// and wholeImageRow(record). Counts are doubles; colours and tones are the
// theme's names.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace velmora {

class DockerRowTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DockerRowTexts(QObject* parent = nullptr);

    // `image` {apparentBytes, allocatedBytes}; `followUp` {baseline, current,
    // measuring} or nothing.
    Q_INVOKABLE QVariantMap meter(const QVariantMap& image, double prunable, const QVariant& followUp) const;
    // `kind` a part's raw name ("images", "build-cache", …); `entry` {totalCount,
    // active, sizeBytes, reclaimableBytes}. Empty for an unknown kind.
    Q_INVOKABLE QVariantMap partRow(const QString& kind, const QVariantMap& entry, bool hasRecord,
                                    bool hasScan) const;
    // `record` {sizeBytes, safety, note}.
    Q_INVOKABLE QVariantMap wholeImageRow(const QVariantMap& record) const;
    Q_INVOKABLE QString reviewTitle() const;
};

}  // namespace velmora
