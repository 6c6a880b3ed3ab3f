// The Trash page's model in given states for the page's tests and the
// gallery: a loaded Trash with items of two disks and from Velmora, an empty
// one, one still loading, an unreadable home Trash, and each notice (restored,
// failed, emptying before and after its after reading, emptied, refused), and
// a long list of items from Velmora.
// Registered as "TrashWorld".
#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThreadPool>

namespace velmora {
class IndexStore;
class TrashModel;
}

namespace velmora::test {

class TrashWorld : public QObject {
    Q_OBJECT

public:
    explicit TrashWorld(QObject* parent = nullptr);
    ~TrashWorld() override;

    // A Trash model in the named state: full, empty, loading, unreadable,
    // restored, failed, emptying, measured, emptied, refused, markup, long
    // (300 more items from Velmora), planted (an item and an item from
    // Velmora under each planted name).
    Q_INVOKABLE QObject* trash(const QString& state);
    // The page model shows the Mac's words.
    Q_INVOKABLE void useMacWords(QObject* pageModel);

private:
    QThreadPool pool_;
    std::stop_source stop_;
    QTemporaryDir dir_;
    std::shared_ptr<IndexStore> store_;
    std::vector<std::unique_ptr<TrashModel>> models_;
};

}  // namespace velmora::test
