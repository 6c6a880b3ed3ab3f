// Docker cards over fixed panel models for the card's view tests and the
// gallery: each scene is a binding with a model that shows one state and the
// rows of that state, and records its checks (no docker, no index, no scan
// state). Registered as "DockerPanelWorld".
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>

namespace velmora {
class DockerPanelBinding;
class DockerPanelModel;
}  // namespace velmora

namespace velmora::test {

class DockerPanelWorld : public QObject {
    Q_OBJECT

public:
    explicit DockerPanelWorld(QObject* parent = nullptr);
    ~DockerPanelWorld() override;

    // "nothing" (no image, no other engine, no rows), "unchecked" (stored rows,
    // no check yet), "running" (four parts and the whole-image row stored),
    // "noBuildCache", "noImages", "checking" (running, a pass under way),
    // "others" (no image, two other engines), and one per other engine state:
    // "daemonDown", "cannotStart", "otherEngine", "noBreakdown", "notInstalled"
    // (each with a whole-image row and a long guidance where it has one).
    Q_INVOKABLE QObject* panel(const QString& scene);

private:
    std::vector<std::unique_ptr<DockerPanelModel>> models_;
    std::vector<std::unique_ptr<DockerPanelBinding>> bindings_;
};

}  // namespace velmora::test
