// The protected-paths model.
#include "State/ProtectionModel.hpp"

#include <exception>
#include <utility>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

ProtectionModel::ProtectionModel(ProtectionStore store, QObject* parent, std::string home, Clock now)
    : QObject(parent),
      store_(std::move(store)),
      home_(home.empty() ? HomeFolder::path() : std::move(home)),
      now_(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })),
      list_(store_.loadForPlanning()) {}

void ProtectionModel::apply(const ProtectionList& list) {
    if (list == list_) return;
    list_ = list;
    ++revision_;
    Q_EMIT listChanged();
}

void ProtectionModel::setNotice(std::optional<std::string> notice) {
    if (notice == notice_) return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

bool ProtectionModel::edit(const std::function<void(ProtectionList&)>& change) {
    try {
        apply(store_.edit(change));
        return true;
    } catch (const ProtectionStore::EditError&) {
        setNotice(L10n::tr("Could not read protection.json"));
    } catch (const std::exception& error) {
        setNotice(L10n::tr("Could not save: {}", error.what()));
    }
    apply(store_.loadForPlanning());
    return false;
}

void ProtectionModel::add(const std::vector<std::string>& paths, ProtectionKind kind) {
    std::optional<std::string> message;
    const auto now = now_();
    const bool saved = edit([&](ProtectionList& list) {
        message.reset();
        for (const auto& path : paths) {
            const auto result = list.add(path, kind, now, home_);
            if (message || result.kind == ProtectionList::AddResult::Kind::added) continue;
            if (result.kind == ProtectionList::AddResult::Kind::refused) {
                message = L10n::tr(result.text);
            } else if (ProtectionList::key(result.text) ==
                       ProtectionList::key(ProtectionList::normalize(path))) {
                message = L10n::tr("Already listed");
            } else {
                message = L10n::tr("Inside {}", abbreviateHome(result.text, home_));
            }
        }
    });
    if (saved) setNotice(std::move(message));
}

void ProtectionModel::remove(const std::string& path, ProtectionKind kind) {
    setNotice(std::nullopt);
    edit([&](ProtectionList& list) { list.remove(path, kind); });
}

}  // namespace velmora
