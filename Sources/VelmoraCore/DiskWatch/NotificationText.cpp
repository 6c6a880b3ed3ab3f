// Disk-watch notification texts. Lengths count user-perceived characters,
// since the limits are about what fits on screen.
#include "DiskWatch/NotificationText.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DiskWatch/DiskForecastCopy.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"
#include "Platform/SplitNonEmpty.hpp"
#include "Platform/TextDecoding.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {

namespace {

std::string notificationSize(std::int64_t bytes) {
    return GrowthExplainer::shortBytes(std::max<std::int64_t>(bytes, 0));
}

std::size_t length(std::string_view text) {
    return PromptFormat::characterCount(text);
}

// The last `count` characters of the text.
std::string lastCharacters(const std::string& text, std::size_t count) {
    const std::size_t total = length(text);
    if (count >= total) return text;
    return text.substr(PromptFormat::prefix(text, total - count).size());
}

double dateSeconds(Date date) {
    return static_cast<double>(date.time_since_epoch().count()) / 1e6;
}

std::string lowFreeBody(const WatchNotice& notice) {
    if (!notice.limit) return L10n::tr("Open to see where");
    if (notice.limit->kind == LowFreeLimit::Kind::percent) {
        return L10n::tr("Below your {} limit", NotificationText::percent(notice.limit->percentage));
    }
    return L10n::tr("Below your {} limit", notificationSize(notice.limit->bytes()));
}

}  // namespace

nlohmann::json NotificationText::toJSON() const {
    return {{"title", title}, {"body", body}};
}

NotificationText NotificationText::fromJSON(const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("title") || !json.contains("body")) {
        throw std::invalid_argument("A notification text needs a title and a body.");
    }
    return {json.at("title").get<std::string>(), json.at("body").get<std::string>()};
}

NotificationText NotificationText::make(const WatchNotice& notice, std::string_view volumeName,
                                        const std::optional<std::string>& topPath,
                                        const std::optional<DiskForecast>& forecast, Date now, std::string_view home,
                                        const Calendar& calendar, std::string_view locale) {
    if (notice.kind == WatchEventKind::lowFree) {
        NotificationText text{fmt::format("{} free on {}", notificationSize(notice.bytes), volumeName), lowFreeBody(notice)};
        if (forecast && notice.limit && forecast->isConfident()) {
            std::string candidate =
                text.body + ". " + DiskForecastCopy::notificationSentence(*forecast, calendar, locale);
            if (length(candidate) <= maxForecastBodyLength) text.body = std::move(candidate);
        }
        return text;
    }
    std::string title = L10n::tr("Disk grew {}", notificationSize(notice.bytes));
    if (notice.since) title += " " + spanPhrase(*notice.since, now, calendar, locale);
    return {std::move(title), growthBody(topPath, home)};
}

std::optional<std::string> NotificationText::majorityPath(const GrowthAttribution& attribution) {
    // The attributor orders its rows largest first.
    if (attribution.rows.empty() || attribution.eventDeltaBytes <= 0) return std::nullopt;
    const auto& top = attribution.rows.front();
    if (top.deltaBytes <= attribution.eventDeltaBytes / 2) return std::nullopt;
    return top.path;
}

std::string NotificationText::growthBody(const std::optional<std::string>& topPath, std::string_view home) {
    if (!topPath || topPath->empty()) return L10n::tr("Open to see where");
    const std::string prefix = L10n::tr("Mostly ");
    // A name that is not UTF-8 is shown with U+FFFD, so that it can be counted and sent.
    const std::string path = decodeUTF8Replacing(tilde(*topPath, home));
    const std::size_t budget = maxBodyLength - std::min(length(prefix), maxBodyLength);
    if (length(path) <= budget) return prefix + path;
    const auto components = splitNonEmpty(path, '/');
    std::string tail;
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        std::string candidate = tail.empty() ? std::string(*it) : std::string(*it) + "/" + tail;
        if (length(candidate) + 2 > budget) break;
        tail = std::move(candidate);
    }
    if (!tail.empty()) return prefix + "\u2026/" + tail;
    return prefix + lastCharacters(path, budget > 0 ? budget - 1 : 0);
}

std::string NotificationText::spanPhrase(Date since, Date now, const Calendar& calendar, std::string_view locale) {
    const std::int64_t days = calendar.daysBetween(dateSeconds(since), dateSeconds(now));
    if (days < 1) {
        const double elapsed = std::max(dateSeconds(now) - dateSeconds(since), 0.0);
        const double hours = std::round(elapsed / 3600);
        if (hours > 1) return L10n::tr("in the last {} hours", static_cast<std::int64_t>(hours));
        return L10n::tr("in the last hour");
    }
    if (days == 1) return L10n::tr("since yesterday");
    const std::string_view skeleton = days < 7 ? "EEEE" : "MMMd";
    return L10n::tr("since {}", DateText::localized(since, skeleton, calendar, locale));
}

std::string NotificationText::tilde(std::string_view path, std::string_view home) {
    if (home.empty()) return std::string(path);
    if (path == home) return "~";
    if (path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/') {
        return "~" + std::string(path.substr(home.size()));
    }
    return std::string(path);
}

std::string NotificationText::percent(double value) {
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15) {
        return fmt::format("{}%", static_cast<std::int64_t>(value));
    }
    return fmt::format("{:.1f}%", value);
}

}  // namespace velmora
