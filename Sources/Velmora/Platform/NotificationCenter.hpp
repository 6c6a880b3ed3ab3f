// The desktop's notification service as the disk watch's notices need it:
// whether one can be reached, whether it answers, posting a notice with its
// buttons (replacing an earlier one of ours by its id), and the user's
// answers. The system one talks to org.freedesktop.Notifications on the
// session bus; tests give fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

namespace velmora {

class NotificationCenter : public QObject {
    Q_OBJECT

public:
    struct Notice {
        std::string title;
        std::string body;
        // Buttons in order: the action's key and its title.
        std::vector<std::pair<std::string, std::string>> actions;
        // The service's id of the notice this one replaces; 0 for a new one.
        std::uint32_t replacesId = 0;
    };
    // The service's id of the posted notice, or none with the error's sentence.
    using Posted = std::function<void(std::optional<std::uint32_t> id, const std::string& error)>;

    using QObject::QObject;
    ~NotificationCenter() override = default;

    // Whether a service owns (or can be started for) the name; decided when made.
    virtual bool reachable() const = 0;
    // Asks the service who it is; `answered` runs on the context's thread.
    virtual void askServer(QObject* context, std::function<void(bool answered)> answered) = 0;
    // Posts a notice; `posted` runs on the context's thread (never when the context is gone).
    virtual void notify(const Notice& notice, QObject* context, Posted posted) = 0;

    // The key the service reports for a click on the notice itself.
    static constexpr const char* defaultAction = "default";

    // The session bus's service.
    static std::shared_ptr<NotificationCenter> system();

Q_SIGNALS:
    // The user chose an action of a notice (`defaultAction` for the notice itself).
    void actionInvoked(std::uint32_t id, const QString& key);
    // A notice went away (expired, dismissed, closed).
    void closed(std::uint32_t id);
};

}  // namespace velmora
