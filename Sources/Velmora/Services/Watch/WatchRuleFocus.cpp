// Scrolling a page to a watch rule's source.
#include "Services/Watch/WatchRuleFocus.hpp"

#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

// Turns the rules model's focus source into a delayed scroll request. A source reaches scroll()
// through focusSourceChanged, on QML completion, or when a state arrives after completion.
// scroll() takes it off the model and emits its anchor once the wait has run.
QString WatchRuleFocus::anchor(const std::string& source) {
    return QStringLiteral("watch-rule-") + QString::fromStdString(source);
}

WatchRuleFocus::WatchRuleFocus(QObject* parent) : QObject(parent) {}

WatchRuleFocus::~WatchRuleFocus() = default;

VelmoraAppState* WatchRuleFocus::appState() const {
    return state_.data();
}

void WatchRuleFocus::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    disconnect(connection_);
    waits_.clear();
    ended_.clear();
    state_ = state;
    if (auto* model = rules()) {
        connection_ = connect(model, &WatchRulesModel::focusSourceChanged, this, &WatchRuleFocus::scroll);
    }
    Q_EMIT appStateChanged();
    // Before completion the request stays on the model, where componentComplete() picks it up.
    if (complete_) scroll();
}

void WatchRuleFocus::componentComplete() {
    complete_ = true;
    scroll();
}

WatchRulesModel* WatchRuleFocus::rules() const {
    if (!state_) return nullptr;
    auto* watch = DiskWatchController::of(*state_);
    return watch != nullptr ? &watch->rules() : nullptr;
}

void WatchRuleFocus::scroll() {
    auto* model = rules();
    // Clearing the source below emits focusSourceChanged and so re-enters this method; the empty
    // source ends that inner call here.
    if (model == nullptr || !model->focusSource()) return;
    const QString target = anchor(*model->focusSource());
    // Cleared before the wait: a request made during it is a new one.
    model->setFocusSource(std::nullopt);
    // Finished waits are dropped here because erasing one in its own callback would destroy the
    // DelayedCall while it runs.
    for (const int done : ended_) waits_.erase(done);
    ended_.clear();
    const int number = next_++;
    waits_[number] = state_->afterDelay(wait, [this, target, number] {
        ended_.insert(number);
        Q_EMIT scrollTo(target);
    });
}

}  // namespace velmora
