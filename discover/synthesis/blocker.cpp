#include "discover/synthesis/blocker.hpp"

#include "platform/foundation/json_members.hpp"

namespace quorbelui::discover {
namespace {

constexpr foundation::JsonKeys kBlockerKeys{"parameter", "path", "reason", "type"};

// The first piece of a dotted path, empty pieces dropped; the whole path when there is none.
std::string firstPiece(std::string const& path) {
  std::size_t start = path.find_first_not_of('.');
  if (start == std::string::npos) return path;
  std::size_t end = path.find('.', start);
  return path.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

Blocker Blocker::from(BlockedValue const& value) {
  return Blocker{value.type, firstPiece(value.path), value.path, value.reason};
}

void writeJson(foundation::JsonWriter& out, Blocker const& blocker) {
  out.beginObject();
  out.key("parameter");
  out.string(blocker.parameter);
  out.key("path");
  out.string(blocker.path);
  out.key("reason");
  out.string(blocker.reason);
  out.key("type");
  out.string(blocker.type);
  out.endObject();
}

Blocker readBlocker(foundation::JsonValue value, foundation::JsonPath const& path) {
  foundation::JsonMembers<kBlockerKeys> members(value, path);
  Blocker blocker;
  blocker.parameter = members.read("parameter", foundation::readString);
  blocker.path = members.read("path", foundation::readString);
  blocker.reason = members.read("reason", foundation::readString);
  blocker.type = members.read("type", foundation::readString);
  return blocker;
}

}  // namespace quorbelui::discover
