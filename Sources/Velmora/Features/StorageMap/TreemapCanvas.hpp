// The painted base of a storage map: one item showing the newest finished
// picture of its layout. Painting runs off the main thread (TreemapRenderer
// on the application state's worker pool, which quitting drains); while it
// runs the previous picture stays, stretched to the item's size. At most one
// painting is in flight: a layout or pixel ratio that changes meanwhile is
// painted once that one ends, the newest winning, and a painting whose
// layout is no longer current is dropped. A layout is known by its identity,
// so an equal layout (the page's cache hands out the same one) paints
// nothing; hover, selection and tooltip are other items above it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QThreadPool>
#include <QVariant>

#include "StorageMap/TreemapLayoutResult.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class TreemapCanvas : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant layout READ layout WRITE setLayout NOTIFY layoutChanged)
    // The application state whose worker pool paints (Qt's global pool when none).
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // Paintings started so far, and whether one is running.
    Q_PROPERTY(int renderCount READ renderCount NOTIFY renderCountChanged)
    Q_PROPERTY(bool rendering READ rendering NOTIFY renderingChanged)
    // Pictures shown so far.
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameCountChanged)
    // Whether a picture is shown.
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)

public:
    // Paints a layout at a pixel ratio; may run on any thread.
    using Render = std::function<QImage(const TreemapLayoutResult&, double devicePixelRatio)>;

    explicit TreemapCanvas(QQuickItem* parent = nullptr);

    QVariant layout() const;
    void setLayout(const QVariant& value);
    void setLayoutResult(std::shared_ptr<const TreemapLayoutResult> layout);
    const std::shared_ptr<const TreemapLayoutResult>& layoutResult() const { return layout_; }
    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    int renderCount() const { return renderCount_; }
    bool rendering() const { return inFlight_; }
    int frameCount() const { return frameCount_; }
    // The picture shown.
    const QImage& image() const { return image_; }
    bool hasPicture() const { return !image_.isNull(); }
    // Shows the picture another canvas shows now (shared, not copied), or
    // none for null, in place of this canvas's layout, which becomes empty:
    // the page keeps the map of the folder it left while the new one fades in.
    Q_INVOKABLE void showPictureOf(TreemapCanvas* other);

    // For tests: the painting (TreemapRenderer::render by default) and the pool it runs on.
    void setRender(Render render);
    void setPool(QThreadPool* pool);

Q_SIGNALS:
    void layoutChanged();
    void appStateChanged();
    void renderCountChanged();
    void renderingChanged();
    void frameCountChanged();
    void pictureChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Something to paint changed: paint it now, or once the running painting ends.
    void invalidate();
    void start();
    void finish(std::uint64_t generation, std::optional<QImage> image);
    QThreadPool* pool() const;
    double pixelRatio() const;

    std::shared_ptr<const TreemapLayoutResult> layout_ = TreemapLayoutResult::empty();
    QPointer<VelmoraAppState> appState_;
    QThreadPool* pool_ = nullptr;
    Render render_;
    double shownRatio_ = 0;
    std::uint64_t generation_ = 0;
    bool inFlight_ = false;
    bool pending_ = false;
    int renderCount_ = 0;
    int frameCount_ = 0;
    QImage image_;
    bool imageChanged_ = false;
};

}  // namespace velmora
