// One disk-watch notice shown inside the main window (or another notice of
// the application, such as a file manager that is missing): its title, body
// and where a click on it leads. Every toast has an id of its own, so two with
// equal texts are still two toasts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QUuid>

namespace velmora {

struct WatchToast {
    struct Route {
        // `notice`: a sentence alone, which a click only hides.
        enum class Kind { event, rule, scanResults, devCaches, notice };
        Kind kind = Kind::event;
        // `event`: the growth event, when there is one.
        std::optional<std::int64_t> eventId;
        // `rule`: the rule's source.
        std::string source;

        static Route event(std::optional<std::int64_t> id) { return Route{Kind::event, id, {}}; }
        static Route rule(std::string source) { return Route{Kind::rule, std::nullopt, std::move(source)}; }
        static Route scanResults() { return Route{Kind::scanResults, std::nullopt, {}}; }
        static Route devCaches() { return Route{Kind::devCaches, std::nullopt, {}}; }
        static Route notice() { return Route{Kind::notice, std::nullopt, {}}; }
        bool operator==(const Route&) const = default;
    };

    QUuid id = QUuid::createUuid();
    std::string title;
    std::string body;
    Route route;

    // The tooltip of the toast's text: where a click leads.
    std::string helpText() const {
        switch (route.kind) {
            case Route::Kind::event:
                return "Open in Time Range";
            case Route::Kind::rule:
                return "Review & reclaim";
            case Route::Kind::scanResults:
                return "Show results";
            case Route::Kind::devCaches:
                return "Open Dev Caches";
            case Route::Kind::notice:
                return {};
        }
        return {};
    }
    bool operator==(const WatchToast&) const = default;
};

}  // namespace velmora
