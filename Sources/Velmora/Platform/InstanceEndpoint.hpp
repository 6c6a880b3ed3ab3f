// The object the running copy exports on "/": another start calls
// ShowMainWindow on it.
#pragma once

#include <functional>

#include <QObject>

namespace velmora {

class InstanceEndpoint : public QObject {
    Q_OBJECT

public:
    explicit InstanceEndpoint(std::function<void()> onShow) : onShow_(std::move(onShow)) {}

public Q_SLOTS:
    void ShowMainWindow() {
        if (onShow_) onShow_();
    }

private:
    std::function<void()> onShow_;
};

}  // namespace velmora
