// The quit key of the whole application: one filter on the application's
// events that runs the quit command when its key is pressed in any window,
// whatever holds the focus and whatever sheet or popup is open. A shortcut
// per window, each on only while its window is active, could be left on in a
// window that closed from its own shortcut; two of them then make the key
// ambiguous and it does nothing. The filter claims the key only while the
// command runs (`quit` answers whether it did): a hidden or disabled quit
// leaves the key to the windows. GUI thread.
#pragma once

#include <functional>

#include <QKeySequence>
#include <QObject>

namespace velmora {

class QuitKey : public QObject {
    Q_OBJECT

public:
    // Installs itself on the application object; `quit` runs the command.
    QuitKey(QKeySequence key, std::function<bool()> quit, QObject* parent = nullptr);
    ~QuitKey() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence key_;
    std::function<bool()> quit_;
};

}  // namespace velmora
