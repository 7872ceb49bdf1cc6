#include "server/mcp/mcp_response.hpp"

#include "platform/foundation/overloaded.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonWriter;

void writeEmpty(JsonWriter& out) {
  out.beginObject();
  out.endObject();
}

void writeInitialize(JsonWriter& out, const MCPInitializeResult& result) {
  out.beginObject();
  out.key("capabilities");
  out.beginObject();
  out.key("tools");
  writeEmpty(out);
  out.endObject();
  out.key("protocolVersion");
  out.string(result.protocolVersion);
  out.key("serverInfo");
  out.beginObject();
  out.key("name");
  out.string(result.serverInfo.name);
  out.key("version");
  out.string(result.serverInfo.version);
  out.endObject();
  out.endObject();
}

void writeToolResult(JsonWriter& out, const MCPToolResult& result) {
  out.beginObject();
  out.key("content");
  foundation::writeJsonArray(out, result.content, [](JsonWriter& o, const MCPContent& item) {
    o.beginObject();
    o.key("text");
    o.string(item.text);
    o.key("type");
    o.string(item.type);
    o.endObject();
  });
  out.key("isError");
  out.boolean(result.isError);
  out.endObject();
}

}  // namespace

void writeJson(JsonWriter& out, const MCPResult& result) {
  std::visit(Overloaded{
                 [&](const MCPInitializeResult& initialize) { writeInitialize(out, initialize); },
                 [&](const MCPToolList& list) {
                   out.beginObject();
                   out.key("tools");
                   foundation::writeJsonList(out, list.tools);
                   out.endObject();
                 },
                 [&](const MCPToolResult& toolResult) { writeToolResult(out, toolResult); },
                 [&](const MCPEmpty&) { writeEmpty(out); },
             },
             result);
}

void writeJson(JsonWriter& out, const MCPResponse& response) {
  out.beginObject();
  if (response.error) {
    out.key("error");
    out.beginObject();
    out.key("code");
    out.integer(response.error->code);
    out.key("message");
    out.string(response.error->message);
    out.endObject();
  }
  if (response.id) {
    out.key("id");
    writeJson(out, *response.id);
  }
  out.key("jsonrpc");
  out.string(response.jsonrpc);
  if (response.result) {
    out.key("result");
    writeJson(out, *response.result);
  }
  out.endObject();
}

std::string encodeReplyLine(const MCPResponse& response) {
  try {
    return foundation::jsonDocument(response);
  } catch (const std::exception&) {
    return std::string(kEncodeFailedLine);
  }
}

}  // namespace quorbelui::cli
