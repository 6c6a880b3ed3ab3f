// The report commands' actions.
#include "Shell/Commands/SupportCommands.hpp"

#include <QString>

#include "Shell/Commands/AppCommands.hpp"

namespace velmora {

// Wires both report entries through one factory that binds the category. Each action keeps its own
// copy of showMainWindow, which may be empty, and refers back to the commands object that stores
// it.
void SupportCommands::wire(AppCommands& commands, std::function<void()> showMainWindow) {
    const auto report = [&commands, showMainWindow](const QString& category) {
        return [&commands, showMainWindow, category] {
            if (showMainWindow) showMainWindow();
            Q_EMIT commands.reportRequested(category);
        };
    };
    commands.setAction(AppCommands::Ids::reportProblem, report(QStringLiteral("bug")));
    commands.setAction(AppCommands::Ids::sendFeedback, report(QStringLiteral("feedback")));
}

}  // namespace velmora
