// Which drawing each kind of highlight gets: its scene (a QML file of the
// application's module), its timing and the one sentence that describes it
// to accessibility. A kind without a row draws as the generic kind.
// QML's singleton `WhatsNewArtKinds`.
#pragma once

#include <span>
#include <string_view>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "Features/WhatsNew/Art/ArtTiming.hpp"
#include "Model/PlatformWords.hpp"
#include "Update/ReleaseArt.hpp"

namespace velmora {

class WhatsNewArtKinds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Kind {
        ReleaseArt art;
        // Below qrc:/Velmora/.
        std::string_view scene;
        ArtTiming timing;
        std::string_view sentence;
    };

    using QObject::QObject;

    static std::span<const Kind> table();
    // The row of a kind; the generic row for a kind without one.
    static const Kind& of(ReleaseArt art);
    // The resource URL of a row's scene.
    static QString sceneUrl(const Kind& kind);
    // The kind's accessibility sentence, in a system's words (the watch
    // drawing's names the Mac's menu bar).
    static QString sentence(const Kind& kind, const PlatformWords& words = PlatformWords::system());

    // For QML, by the kind's raw value ("storage", ...; any other is
    // generic): "scene" (URL), "entrance", "period", "restLoop" and "sentence".
    Q_INVOKABLE QVariantMap kind(const QString& art) const;
};

}  // namespace velmora
