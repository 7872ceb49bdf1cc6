#include "server/mcp/mcp_request.hpp"

#include "platform/foundation/well_formed_json.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;

constexpr JsonKeys kMcpRequestKeys{"jsonrpc", "id", "method", "params"};
constexpr JsonKeys kParamsKeys{"name", "arguments"};
constexpr JsonKeys kEnvelopeKeys{"params"};
constexpr JsonKeys kEnvelopeParamsKeys{"protocolVersion", "clientInfo"};
constexpr JsonKeys kClientInfoKeys{"name", "version"};

MCPArguments argumentsFromJson(JsonValue json, const JsonPath& path) {
  MCPArguments arguments;
  for (auto [key, value] : foundation::readObject(json, path))
    arguments[foundation::toNFC(key)] = mcpValueFromJson(JsonValue(value));
  return arguments;
}

MCPCallParams callParamsFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kParamsKeys> members(json, path);
  MCPCallParams params;
  params.name = members.read("name", foundation::readString);
  params.arguments = members.readOptional("arguments", argumentsFromJson);
  return params;
}

// Params that do not read as a tool call's are no params, not an error.
std::optional<MCPCallParams> optionalCallParams(JsonValue json, const JsonPath& path) {
  try {
    return callParamsFromJson(json, path);
  } catch (const foundation::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace

MCPRequest mcpRequestFromLine(std::string_view line) {
  foundation::JsonDocument document = foundation::parseWellFormedJson(line);
  JsonPath root;
  JsonMembers<kMcpRequestKeys> members(document.root(), root);
  MCPRequest request;
  request.jsonrpc = members.readOptional("jsonrpc", foundation::readString);
  request.id = members.readOptional("id", mcpIDFromJson);
  request.method = members.read("method", foundation::readString);
  if (std::optional<JsonValue> params = members.optional("params"))
    request.params = optionalCallParams(*params, root.key("params"));
  return request;
}

void writeJson(foundation::JsonWriter& out, const MCPRequest& request) {
  out.beginObject();
  if (request.id) {
    out.key("id");
    writeJson(out, *request.id);
  }
  foundation::writeOptionalMember(out, "jsonrpc", request.jsonrpc);
  out.key("method");
  out.string(request.method);
  if (request.params) {
    out.key("params");
    out.beginObject();
    if (request.params->arguments) {
      out.key("arguments");
      out.beginObject();
      for (const auto& [name, value] : *request.params->arguments) {
        out.key(name);
        writeJson(out, value);
      }
      out.endObject();
    }
    out.key("name");
    out.string(request.params->name);
    out.endObject();
  }
  out.endObject();
}

std::optional<InitializeEnvelope> initializeEnvelopeFromLine(std::string_view line) {
  try {
    foundation::JsonDocument document = foundation::parseJson(line);
    JsonPath root;
    JsonMembers<kEnvelopeKeys> members(document.root(), root);
    InitializeEnvelope envelope;
    std::optional<JsonValue> params = members.optional("params");
    if (!params) return envelope;
    JsonPath paramsPath = root.key("params");
    JsonMembers<kEnvelopeParamsKeys> paramsMembers(*params, paramsPath);
    envelope.protocolVersion = paramsMembers.readOptional("protocolVersion", foundation::readString);
    std::optional<JsonValue> client = paramsMembers.optional("clientInfo");
    if (!client) return envelope;
    JsonPath clientPath = paramsPath.key("clientInfo");
    JsonMembers<kClientInfoKeys> clientMembers(*client, clientPath);
    envelope.clientName = clientMembers.readOptional("name", foundation::readString);
    envelope.clientVersion = clientMembers.readOptional("version", foundation::readString);
    return envelope;
  } catch (const foundation::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace quorbelui::cli
