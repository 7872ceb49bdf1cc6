#pragma once
// How a web session describes itself to callers: its profile, its browser's
// process id (0 for an attached browser) and its current URL made safe.

#include <cstdint>
#include <string>

#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::web {

struct WebSessionInfo {
  std::string profile;
  std::int32_t pid = 0;
  std::string url;

  friend bool operator==(const WebSessionInfo&, const WebSessionInfo&) = default;
};

// An object with exactly "pid", "profile" and "url".
void writeJson(foundation::JsonWriter& out, const WebSessionInfo& info);
// A process id: an integer within 32 bits; fails with a JsonError.
std::int32_t readProcessID(foundation::JsonValue value, const foundation::JsonPath& path);
// All three keys required, others ignored; fails with a JsonError.
WebSessionInfo readWebSessionInfo(foundation::JsonValue value, const foundation::JsonPath& path);

}  // namespace quorbelui::web
