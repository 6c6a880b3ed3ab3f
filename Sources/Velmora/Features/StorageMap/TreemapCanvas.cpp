/*
 * Turns a layout into a picture on a worker thread and shows it as a texture. A new layout or
 * pixel ratio reaches invalidate(), which raises the generation and then clears the picture, waits
 * or calls start(). finish() takes a picture only if its generation is still the newest, and
 * update() then leads the scene graph to updatePaintNode(). imageChanged_ links the two, so a
 * texture is made only for a new picture or a new node.
 */
#include "Features/StorageMap/TreemapCanvas.hpp"

#include <utility>

#include <QQuickWindow>
#include <QSGImageNode>

#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapRenderer.hpp"
#include "Platform/AppLog.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

TreemapCanvas::TreemapCanvas(QQuickItem* parent) : QQuickItem(parent), render_(&TreemapRenderer::render) {
    setFlag(ItemHasContents);
}

QVariant TreemapCanvas::layout() const {
    return QVariant::fromValue(TreemapLayoutValue(layout_));
}

void TreemapCanvas::setLayout(const QVariant& value) {
    setLayoutResult(TreemapLayoutValue::from(value));
}

void TreemapCanvas::setLayoutResult(std::shared_ptr<const TreemapLayoutResult> layout) {
    // Null becomes the shared empty layout, so layout_ can be dereferenced everywhere without a
    // check.
    if (!layout) layout = TreemapLayoutResult::empty();
    if (layout == layout_) return;
    layout_ = std::move(layout);
    Q_EMIT layoutChanged();
    invalidate();
}

void TreemapCanvas::showPictureOf(TreemapCanvas* other) {
    if (layout_ != TreemapLayoutResult::empty()) {
        layout_ = TreemapLayoutResult::empty();
        Q_EMIT layoutChanged();
    }
    // A painting still running is for the old layout: dropped when it ends.
    ++generation_;
    // QImage shares its pixels, so this canvas keeps the picture even when the other one replaces
    // its own.
    image_ = other != nullptr ? other->image_ : QImage();
    imageChanged_ = true;
    update();
    Q_EMIT pictureChanged();
}

VelmoraAppState* TreemapCanvas::appState() const {
    return appState_.data();
}

void TreemapCanvas::setAppState(VelmoraAppState* state) {
    if (state == appState_) return;
    appState_ = state;
    Q_EMIT appStateChanged();
}

void TreemapCanvas::setRender(Render render) {
    render_ = std::move(render);
}

void TreemapCanvas::setPool(QThreadPool* pool) {
    pool_ = pool;
}

QThreadPool* TreemapCanvas::pool() const {
    // A pool given by setPool goes first, then the state's, then Qt's global one.
    if (pool_ != nullptr) return pool_;
    if (auto* state = appState_.data(); state && state->pool())
        return state->pool();
    return QThreadPool::globalInstance();
}

double TreemapCanvas::pixelRatio() const {
    // Zero means no window yet; invalidate and itemChange test for it.
    return window() != nullptr ? window()->effectiveDevicePixelRatio() : 0;
}

void TreemapCanvas::invalidate() {
    // Raised before any return, so a painting of the older layout is dropped even when no new one
    // starts.
    ++generation_;
    if (layout_->groups.empty() && layout_->leaves.empty()) {
        // Nothing to paint: the picture goes at once.
        if (!image_.isNull()) {
            image_ = QImage();
            imageChanged_ = true;
            update();
            Q_EMIT pictureChanged();
        }
        return;
    }
    if (pixelRatio() <= 0) return;  // painted once the item is in a window
    if (inFlight_) {
        // A flag is enough, with no queue: three layouts that arrive during one painting lead to
        // one more, because start() reads whatever layout_ is by then.
        pending_ = true;
        return;
    }
    start();
}

void TreemapCanvas::start() {
    const std::uint64_t generation = generation_;
    const double ratio = pixelRatio();
    // Noted at the start, so itemChange does not ask again for a ratio already being painted.
    shownRatio_ = ratio;
    inFlight_ = true;
    ++renderCount_;
    Q_EMIT renderingChanged();
    Q_EMIT renderCountChanged();
    // The closure shares ownership of the layout, which therefore outlives a setLayout during the
    // painting.
    runDetached(
        pool(), this, [render = render_, layout = layout_, ratio] { return render(*layout, ratio); },
        [this, generation](DetachedResult<QImage> result) {
            // A painting that failed leaves the picture shown; the next change paints again.
            if (!result) AppLog::error("Could not paint the storage map: " + result.error());
            finish(generation, result ? std::optional<QImage>(std::move(*result)) : std::nullopt);
        });
}

void TreemapCanvas::finish(std::uint64_t generation, std::optional<QImage> image) {
    inFlight_ = false;
    // If painting 4 ends when the generation is 5, its picture is dropped and the old one stays.
    if (generation == generation_ && image) {
        image_ = std::move(*image);
        imageChanged_ = true;
        ++frameCount_;
        update();
        Q_EMIT frameCountChanged();
        Q_EMIT pictureChanged();
    }
    if (pending_) {
        pending_ = false;
        // start() sets inFlight_ again and emits renderingChanged itself, hence the return before
        // the emit below.
        start();
        return;
    }
    Q_EMIT renderingChanged();
}

void TreemapCanvas::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        // shownRatio_ begins at 0, so the first window paints a layout that was set before there
        // was one. A move to a window of equal ratio paints nothing.
        if (pixelRatio() > 0 && pixelRatio() != shownRatio_) invalidate();
    }
}

// With Qt's threaded render loop this runs on the render thread while the main thread is blocked,
// so image_ and imageChanged_ need no lock here.
QSGNode* TreemapCanvas::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) {
    Q_UNUSED(data);
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (image_.isNull()) {
        delete node;
        imageChanged_ = false;
        return nullptr;
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        // The node frees its old texture when it gets another or is deleted; without this each new
        // picture would leak one.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture, so the picture is uploaded even if it did not change.
        imageChanged_ = true;
    }
    if (imageChanged_) {
        node->setTexture(window()->createTextureFromImage(image_));
        imageChanged_ = false;
    }
    // Set on each pass, since a resize changes the bounds without a new picture.
    node->setRect(boundingRect());
    return node;
}

}  // namespace velmora
