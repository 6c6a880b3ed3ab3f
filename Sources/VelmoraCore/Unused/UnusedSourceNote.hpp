// A note that a source of facts could not be read, or only partly, so that an
// unused report may miss items. Stored as JSON in the run's note list; equal
// notes are kept once.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct UnusedSourceNote {
    enum class Status { permissionDenied, unavailable, failed };

    std::string source;  // the source or collector concerned
    Status status = Status::failed;
    std::string message;  // one sentence for people

    nlohmann::ordered_json toJSON() const;
    // Throws std::invalid_argument unless "source", "status" and "message"
    // are present and valid.
    static UnusedSourceNote fromJSON(const nlohmann::json& json);

    bool operator==(const UnusedSourceNote&) const = default;
};

std::string_view rawValue(UnusedSourceNote::Status status);
std::optional<UnusedSourceNote::Status> unusedSourceNoteStatusFromRaw(std::string_view text);

}  // namespace velmora

template <>
struct std::hash<velmora::UnusedSourceNote> {
    std::size_t operator()(const velmora::UnusedSourceNote& note) const noexcept;
};
