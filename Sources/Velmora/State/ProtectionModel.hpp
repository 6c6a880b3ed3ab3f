// The protected and skipped paths of this index as the windows see them: the
// list's file beside the index, the list loaded for planning, a revision that
// rises with every real change, and an optional notice: what the last edit
// had to say (a path already covered, a refused path, a file that could not
// be read or saved). Edits run on the main thread, each one locked edit of
// the small file.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Protection/ProtectionList.hpp"
#include "Protection/ProtectionStore.hpp"

namespace velmora {

class ProtectionModel : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `home`: the folder refused as a whole and shortened to "~" in notices
    // (the current user's by default); `now`: the time stamped on new entries.
    explicit ProtectionModel(ProtectionStore store, QObject* parent = nullptr, std::string home = {},
                             Clock now = {});

    const ProtectionStore& store() const { return store_; }
    const ProtectionList& list() const { return list_; }
    std::int64_t revision() const { return revision_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const std::string& home() const { return home_; }

    // Takes a new list; an equal one changes nothing.
    void apply(const ProtectionList& list);

    // Adds the paths to the list of that kind in one edit. The notice becomes
    // the edit's first message: "Already listed", "Inside " and the covering
    // entry, or a refusal; nothing when every path was added.
    void add(const std::vector<std::string>& paths, ProtectionKind kind);
    // Clears the notice, then removes the entries of that kind with the path's key.
    void remove(const std::string& path, ProtectionKind kind);

Q_SIGNALS:
    void listChanged();
    void noticeChanged();

private:
    // Runs one edit of the file and publishes the list it saved; a file that
    // cannot be read or saved sets its notice and publishes the list reloaded.
    // Returns whether the edit was saved.
    bool edit(const std::function<void(ProtectionList&)>& change);
    void setNotice(std::optional<std::string> notice);

    ProtectionStore store_;
    std::string home_;
    Clock now_;
    ProtectionList list_;
    std::int64_t revision_ = 0;
    std::optional<std::string> notice_;
};

}  // namespace velmora
