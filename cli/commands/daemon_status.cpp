#include "cli/commands/daemon_status.hpp"

#include "platform/foundation/json_members.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/json_writer.hpp"

namespace quorbelui::cli {
namespace {

constexpr foundation::JsonKeys kDaemonStatusKeys{"running", "socket"};

}  // namespace

std::string DaemonStatus::encode() const {
  foundation::JsonWriter writer;
  writer.beginObject();
  writer.key("running");
  writer.boolean(running);
  writer.key("socket");
  writer.string(socket);
  writer.endObject();
  return writer.take();
}

DaemonStatus DaemonStatus::decode(std::string_view bytes) {
  foundation::JsonDocument document = foundation::parseJson(bytes);
  const foundation::JsonPath root;
  foundation::JsonMembers<kDaemonStatusKeys> members(document.root(), root);
  return DaemonStatus{members.read("running", foundation::readBool), members.read("socket", foundation::readString)};
}

}  // namespace quorbelui::cli
