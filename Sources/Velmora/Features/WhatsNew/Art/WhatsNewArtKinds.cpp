// The kinds of highlight drawings.
#include "Features/WhatsNew/Art/WhatsNewArtKinds.hpp"

#include <algorithm>
#include <array>

#include "Features/WhatsNew/Art/AIArtScene.hpp"
#include "Features/WhatsNew/Art/DevCachesArtScene.hpp"
#include "Features/WhatsNew/Art/ReclaimArtScene.hpp"
#include "Features/WhatsNew/Art/StorageArtScene.hpp"
#include "Features/WhatsNew/Art/SupportArtScene.hpp"
#include "Features/WhatsNew/Art/UnusedArtScene.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"

namespace velmora {

namespace {

using Kind = WhatsNewArtKinds::Kind;

// One row per kind, in the order of ReleaseArt; generic last. Each scene's
// timing is the scene's own.
constexpr std::array kinds{
    Kind{ReleaseArt::storage, "Features/WhatsNew/Art/StorageArt.qml", StorageArtScene::timing,
         "A storage map fills in, and a magnifier opens Explain on a build cache."},
    Kind{ReleaseArt::unused, "Features/WhatsNew/Art/UnusedArt.qml", UnusedArtScene::timing,
         "Unused items each get two checks, including a stale worktree."},
    Kind{ReleaseArt::devcaches, "Features/WhatsNew/Art/DevCachesArt.qml", DevCachesArtScene::timing,
         "Developer cache folders stack up and their sizes add up."},
    Kind{ReleaseArt::reclaim, "Features/WhatsNew/Art/ReclaimArt.qml", ReclaimArtScene::timing,
         "Items move to the Trash, then come back with undo."},
    Kind{ReleaseArt::watch, "Features/WhatsNew/Art/WatchArt.qml", WatchArtScene::timing,
         "A free space chart falls toward its floor while the menu bar icon fills."},
    Kind{ReleaseArt::ai, "Features/WhatsNew/Art/AIArt.qml", AIArtScene::timing,
         "An AI agent asks a question and Velmora answers with a small chart."},
    Kind{ReleaseArt::support, "Features/WhatsNew/Art/SupportArt.qml", SupportArtScene::timing,
         "A problem report is sent and checked off."},
    Kind{ReleaseArt::generic, "Features/WhatsNew/GenericArt.qml", {0, 2.4, 1.0}, "The Velmora mark."},
};

// Looks up a drawing's row in a constant table and hands its parts to QML. kind() turns the raw
// name into a ReleaseArt, of() finds the row, and sceneUrl() and sentence() build the strings from
// its views. An unknown name and a kind without a row both end at the generic row, so a lookup
// does not fail. The text is converted with its explicit length, as a string view need not end in
// a null.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The span views the constant table, so it stays valid for the life of the program.
std::span<const Kind> WhatsNewArtKinds::table() {
    return kinds;
}

const Kind& WhatsNewArtKinds::of(ReleaseArt art) {
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [art](const Kind& k) { return k.art == art; });
    // The fallback is whichever row stands last, so the generic row has to stay at the end of the
    // table. The reference points into that table and the caller may keep it.
    return found != kinds.end() ? *found : kinds.back();
}

QString WhatsNewArtKinds::sceneUrl(const Kind& kind) {
    // The watch row gives qrc:/Velmora/Features/WhatsNew/Art/WatchArt.qml.
    return QStringLiteral("qrc:/Velmora/") + fromView(kind.scene);
}

QString WhatsNewArtKinds::sentence(const Kind& kind, const PlatformWords& words) {
    return QString::fromStdString(words.adapt(kind.sentence));
}

QVariantMap WhatsNewArtKinds::kind(const QString& art) const {
    const auto raw = art.toStdString();
    // There are two fallbacks: value_or covers a name that is no ReleaseArt, and of() covers a
    // ReleaseArt that has no row.
    const Kind& row = of(ReleaseArts::fromRaw(raw).value_or(ReleaseArt::generic));
    // These keys are the contract with QML; a renamed one would read as undefined there rather
    // than fail to compile.
    return {
        {QStringLiteral("scene"), sceneUrl(row)},      {QStringLiteral("entrance"), row.timing.entrance},
        {QStringLiteral("period"), row.timing.period}, {QStringLiteral("restLoop"), row.timing.restLoop},
        {QStringLiteral("sentence"), sentence(row)},
    };
}

}  // namespace velmora
