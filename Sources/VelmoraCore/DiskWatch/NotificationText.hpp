// The words of one notification (title and body), and how the disk watch
// words its growth and low-space notices: the time phrase of a growth, the
// top path shortened to fit the body, the free-space limit, and the forecast
// sentence when it fits. Every text is decided here, none in the views.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "DiskWatch/DiskForecast.hpp"
#include "DiskWatch/WatchNotice.hpp"
#include "Model/Date.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct NotificationText {
    // Characters a growth body may use, its prefix included.
    static constexpr std::size_t maxBodyLength = 60;
    // Characters a low-space body may use with the forecast sentence added.
    static constexpr std::size_t maxForecastBodyLength = 68;

    std::string title;
    std::string body;

    bool operator==(const NotificationText&) const = default;

    // {"title", "body"}; both keys are required when reading. Throws
    // nlohmann::json::exception or std::invalid_argument otherwise.
    nlohmann::json toJSON() const;
    static NotificationText fromJSON(const nlohmann::json& json);

    // The notification of a disk-watch notice. `volumeName` is the name the
    // volume is shown by, `topPath` the top growing path (absent when the
    // attribution has none), `forecast` a forecast of recent samples.
    static NotificationText make(const WatchNotice& notice, std::string_view volumeName,
                                 const std::optional<std::string>& topPath, const std::optional<DiskForecast>& forecast,
                                 Date now, std::string_view home, const Calendar& calendar, std::string_view locale);

    // The path a growth body names: the attribution's top row, only when it
    // holds more than half of the event's growth ("Mostly" says a majority);
    // none otherwise, so the body reads "Open to see where".
    static std::optional<std::string> majorityPath(const GrowthAttribution& attribution);
    // "Mostly " and the path, shortened from the front to fit maxBodyLength;
    // "Open to see where" without a path.
    static std::string growthBody(const std::optional<std::string>& topPath, std::string_view home);
    // Since when a growth counts: within the day by hours, else since
    // yesterday, a weekday or a date.
    static std::string spanPhrase(Date since, Date now, const Calendar& calendar, std::string_view locale);
    // The path with the home folder written as "~".
    static std::string tilde(std::string_view path, std::string_view home);
    // "5%", "7.5%".
    static std::string percent(double value);
};

}  // namespace velmora
