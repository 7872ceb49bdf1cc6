#pragma once
// The payload schema version that every kernel payload carries.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbelui::SchemaVersion {

inline constexpr std::string_view current = "1.2";

// The major number of a version text: one or two dot-separated decimal pieces,
// none negative; the first piece's number. Absent for anything else.
std::optional<std::int64_t> major(std::string_view version);

inline const std::int64_t currentMajor = major(current).value_or(0);

bool isCompatible(std::string_view version);

}  // namespace quorbelui::SchemaVersion
