/*
 * Joins the QML card to the filter search model. Reading goes one way: a change in the model
 * raises cardChanged, and card() then builds the whole map anew from a fresh snapshot. Clicks go
 * the other way, straight to the model, whose own signals bring the card up to date.
 */
#include "Features/Ask/AskFilterCard.hpp"

#include <chrono>

#include "Design/Formatting/Formatting.hpp"
#include "Features/Ask/AskFilterCardRules.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Model/Date.hpp"
#include "Model/L10n.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/QtPath.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

AskFilterCard::AskFilterCard(QObject* parent)
    : AskFilterCard(AskFiltersModel::shared(), &currentDate, PlatformWords::system(), parent) {}

// The model and the words are kept by reference and must outlive this object.
AskFilterCard::AskFilterCard(AskFiltersModel& model, std::function<Date()> now, const PlatformWords& words,
                             QObject* parent)
    : QObject(parent), model_(model), now_(std::move(now)), words_(words) {
    watch();
}

void AskFilterCard::watch() {
    // A model signal left out of this list would leave the card stale after that change, since
    // nothing else watches the model.
    for (auto signal : {&AskFiltersModel::parseChanged, &AskFiltersModel::removedChanged,
                        &AskFiltersModel::aiChipsChanged, &AskFiltersModel::resultChanged,
                        &AskFiltersModel::isLoadingChanged, &AskFiltersModel::failedChanged,
                        &AskFiltersModel::aiRunningChanged, &AskFiltersModel::aiErrorChanged,
                        &AskFiltersModel::visibleCountChanged, &AskFiltersModel::selectionChanged,
                        &AskFiltersModel::skippedChanged, &AskFiltersModel::stoppedChanged})
        connect(&model_, signal, this, &AskFilterCard::cardChanged);
}

VelmoraAppState* AskFilterCard::appState() const {
    return state_.data();
}

void AskFilterCard::setAppState(VelmoraAppState* state) {
    if (state == state_.data()) return;
    state_ = state;
    Q_EMIT appStateChanged();
}

void AskFilterCard::setCanFillGaps(bool value) {
    if (value == canFillGaps_) return;
    canFillGaps_ = value;
    Q_EMIT cardChanged();
}

QVariantMap AskFilterCard::card() const {
    const std::string home = state_ ? state_->home() : HomeFolder::path();
    AskFilterCardState shown = AskFilterCardState::of(model_);
    // The raw pointer is enough because the closure is used up within this call. Without a state
    // the function stays empty and no row is marked as list-only.
    if (state_)
        shown.neverReclaimed = [state = state_.data()](const std::string& path) {
            return state->neverReclaimed(path);
        };
    return AskFilterCardRules::card(shown, canFillGaps_, now_(), Calendar::system(), L10n::locale(), home,
                                    words_);
}

// The index counts into the active chips as they are now, not as they were when the card was
// drawn, so one that no longer fits is ignored.
void AskFilterCard::removeChip(int index) {
    const auto chips = model_.activeChips();
    if (index < 0 || index >= static_cast<int>(chips.size())) return;
    if (!state_ || !state_->currentScanId()) return;
    model_.remove(chips[static_cast<std::size_t>(index)], state_->sharedStore(), *state_->currentScanId());
}

void AskFilterCard::fillGaps() {
    if (!state_ || !state_->currentScanId()) return;
    model_.fillGaps(state_->sharedStore(), *state_->currentScanId());
}

void AskFilterCard::toggleRow(const QString& path) {
    // The row's path as QtPath carries it: the file's own bytes, so that a
    // name that is not UTF-8 is picked, and never a sibling U+FFFD names.
    const std::string picked = QtPath::bytes(path);
    // Without a state there is nothing to ask, and the click goes on to the model.
    if (state_ && state_->neverReclaimed(picked)) return;
    model_.toggle(picked);
}

void AskFilterCard::showMore() {
    model_.showMore();
}

void AskFilterCard::clearSelection() {
    model_.clearSelection();
}

void AskFilterCard::stop() {
    model_.stop();
}

}  // namespace velmora
