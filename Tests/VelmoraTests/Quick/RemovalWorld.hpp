// App removal reviews for the Apps views over a ToolbarWorld's real
// application state (a current scan "S"): its own removal model over a fake
// machine where "com.example.running" runs, Velmora is "org.example.velmora"
// and nothing is installed, so reviews end in a refusal; planning can be held
// at a gate to show a plan being built. It must go before its world (a held
// plan is let go then). Registered as "RemovalWorld".
#pragma once

#include <memory>

#include <QObject>

#include "ToolbarWorldHolder.hpp"

namespace velmora {
class AppRemovalModel;
}

namespace velmora::test {

class TestGate;
using Gate = TestGate;
class RemovalWorld : public ToolbarWorldHolder {
    Q_OBJECT

public:
    explicit RemovalWorld(QObject* parent = nullptr);
    ~RemovalWorld() override;

    // The review (an AppRemovalReview) follows this world's removal model.
    Q_INVOKABLE void attach(QObject* review);
    // Planning waits until release().
    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();
    Q_INVOKABLE bool settled() const;

private:
    // Stores and loads the scan "S" of the test's HOME.
    void worldSet() override;

    std::shared_ptr<std::shared_ptr<Gate>> gate_;
    std::unique_ptr<AppRemovalModel> model_;
};

}  // namespace velmora::test
