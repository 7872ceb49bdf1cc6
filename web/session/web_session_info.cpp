#include "web/session/web_session_info.hpp"

#include <limits>

#include "platform/foundation/json_error.hpp"
#include "platform/foundation/json_members.hpp"

namespace quorbelui::web {
namespace {

constexpr foundation::JsonKeys kWebSessionInfoKeys{"pid", "profile", "url"};

}  // namespace

std::int32_t readProcessID(foundation::JsonValue value, const foundation::JsonPath& path) {
  const std::int64_t pid = foundation::readInt64(value, path);
  if (pid < std::numeric_limits<std::int32_t>::min() || pid > std::numeric_limits<std::int32_t>::max())
    foundation::throwTypeMismatch("a 32-bit integer", value, path);
  return static_cast<std::int32_t>(pid);
}

void writeJson(foundation::JsonWriter& out, const WebSessionInfo& info) {
  out.beginObject();
  out.key("pid");
  out.integer(info.pid);
  out.key("profile");
  out.string(info.profile);
  out.key("url");
  out.string(info.url);
  out.endObject();
}

WebSessionInfo readWebSessionInfo(foundation::JsonValue value, const foundation::JsonPath& path) {
  const foundation::JsonMembers<kWebSessionInfoKeys> members(value, path);
  WebSessionInfo info;
  info.pid = members.read("pid", readProcessID);
  info.profile = members.read("profile", foundation::readString);
  info.url = members.read("url", foundation::readString);
  return info;
}

}  // namespace quorbelui::web
