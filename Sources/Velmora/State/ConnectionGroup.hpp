// The connections an owner makes to one source and drops together when the
// source is replaced (another state or model set from QML), so the old one
// no longer calls in. Main thread only.
#pragma once

#include <initializer_list>
#include <vector>

#include <QObject>

namespace velmora {

class ConnectionGroup {
public:
    ConnectionGroup() = default;
    ConnectionGroup(const ConnectionGroup&) = delete;
    ConnectionGroup& operator=(const ConnectionGroup&) = delete;
    ~ConnectionGroup() { clear(); }

    // Connects each signal of `sender` to `slot` of `receiver`.
    template <typename Sender, typename Signal, typename Receiver, typename Slot>
    void connect(Sender* sender, std::initializer_list<Signal> signalList, Receiver* receiver, Slot slot) {
        for (auto signal : signalList) connections_.push_back(QObject::connect(sender, signal, receiver, slot));
    }
    void clear();
    bool empty() const { return connections_.empty(); }

private:
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace velmora
