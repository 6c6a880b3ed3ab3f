// The protected-paths model.
#include "State/ProtectionModel.hpp"

namespace velmora {

ProtectionModel::ProtectionModel(ProtectionStore store, QObject* parent)
    : QObject(parent), store_(std::move(store)), list_(store_.loadForPlanning()) {}

void ProtectionModel::apply(const ProtectionList& list) {
    if (list == list_) return;
    list_ = list;
    ++revision_;
    Q_EMIT listChanged();
}

}  // namespace velmora
