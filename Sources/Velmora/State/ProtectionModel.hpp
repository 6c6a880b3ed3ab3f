// The protected and skipped paths of this index as the windows see them: the
// list's file beside the index, the list loaded for planning, a revision that
// rises with every real change, and an optional notice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QObject>

#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionStore.hpp"

namespace velmora {

class ProtectionModel : public QObject {
    Q_OBJECT

public:
    explicit ProtectionModel(ProtectionStore store, QObject* parent = nullptr);

    const ProtectionStore& store() const { return store_; }
    const ProtectionList& list() const { return list_; }
    std::int64_t revision() const { return revision_; }
    const std::optional<std::string>& notice() const { return notice_; }

    // Takes a new list; an equal one changes nothing.
    void apply(const ProtectionList& list);

Q_SIGNALS:
    void listChanged();

private:
    ProtectionStore store_;
    ProtectionList list_;
    std::int64_t revision_ = 0;
    std::optional<std::string> notice_;
};

}  // namespace velmora
