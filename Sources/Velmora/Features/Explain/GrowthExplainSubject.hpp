// What a growth explanation explains: a period of days measured by one file
// date (optionally under one folder), or one growth event of the disk watch.
#pragma once

#include <optional>
#include <string>

#include <QMetaType>

#include "DiskWatch/GrowthEvent.hpp"
#include "Model/DateInterval.hpp"
#include "Model/FileDateField.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct GrowthExplainSubject {
    struct Period {
        DateInterval interval;
        FileDateField field = FileDateField::modified;
        std::optional<std::string> root;  // none: the whole scan
        bool operator==(const Period&) const = default;
    };

    std::optional<Period> period;
    std::optional<GrowthEvent> event;

    static GrowthExplainSubject forPeriod(DateInterval interval, FileDateField field,
                                          std::optional<std::string> root);
    static GrowthExplainSubject forEvent(GrowthEvent event);

    // The subject in a few words: "Mar 1, 2026 to Mar 30, 2026, by Date
    // Added, in ~/Projects" or "Growth event 7".
    std::string title(const Calendar& calendar, const std::string& locale) const;

    // What identifies the subject for reloading its explanation. A period:
    // "p|" start "|" end (seconds since 1970) "|" field "|" root. An event:
    // "e|" id "|" growth "|" attribution state "|" the characters of its
    // stored attribution (0 without one), so that a change of any of them
    // asks for a new explanation.
    std::string key() const;

    bool operator==(const GrowthExplainSubject&) const = default;
};

}  // namespace velmora

// Handed through QML as it is (the hosts give it to the view's controller).
Q_DECLARE_METATYPE(velmora::GrowthExplainSubject)
