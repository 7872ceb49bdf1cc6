#include "server/mcp/mcp_session.hpp"

namespace quorbelui::cli {
namespace {

constexpr foundation::JsonKeys kSnapshotKeys{"protocolVersion", "clientName", "clientVersion", "initialized", "swaps"};

}  // namespace

void writeJson(foundation::JsonWriter& out, const MCPSessionSnapshot& snapshot) {
  out.beginObject();
  foundation::writeOptionalMember(out, "clientName", snapshot.clientName);
  foundation::writeOptionalMember(out, "clientVersion", snapshot.clientVersion);
  out.key("initialized");
  out.boolean(snapshot.initialized);
  foundation::writeOptionalMember(out, "protocolVersion", snapshot.protocolVersion);
  out.key("swaps");
  out.integer(snapshot.swaps);
  out.endObject();
}

MCPSessionSnapshot mcpSessionSnapshotFromJson(foundation::JsonValue json, const foundation::JsonPath& path) {
  foundation::JsonMembers<kSnapshotKeys> members(json, path);
  MCPSessionSnapshot snapshot;
  snapshot.protocolVersion = members.readOptional("protocolVersion", foundation::readString);
  snapshot.clientName = members.readOptional("clientName", foundation::readString);
  snapshot.clientVersion = members.readOptional("clientVersion", foundation::readString);
  snapshot.initialized = members.read("initialized", foundation::readBool);
  snapshot.swaps = members.read("swaps", foundation::readInt64);
  return snapshot;
}

}  // namespace quorbelui::cli
