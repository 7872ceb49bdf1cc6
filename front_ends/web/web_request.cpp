#include "front_ends/web/web_request.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;
using foundation::readBool;
using foundation::readDouble;
using foundation::readString;
using foundation::writeOptionalMember;

constexpr JsonKeys kKeys{"profile",      "url",        "action",     "node",      "text",      "credential",
                         "key",          "modifiers",  "expectText", "files",     "outputDir", "outputPath",
                         "baselinePath", "expression", "cdpURL",     "expectURL", "timeout",   "keepHeaded"};

}  // namespace

const std::set<std::string, std::less<>>& WebRequest::supportedMethods() {
  static const std::set<std::string, std::less<>> methods{"web_list", "web_open",    "web_render", "web_verify",
                                                          "web_act",  "web_close",   "web_upload", "web_download",
                                                          "web_eval", "web_capture", "web_handoff"};
  return methods;
}

// Keys in byte order.
void writeJson(JsonWriter& out, const WebRequest& request) {
  out.beginObject();
  writeOptionalMember(out, "action", request.action);
  writeOptionalMember(out, "baselinePath", request.baselinePath);
  writeOptionalMember(out, "cdpURL", request.cdpURL);
  writeOptionalMember(out, "credential", request.credential);
  writeOptionalMember(out, "expectText", request.expectText);
  writeOptionalMember(out, "expectURL", request.expectURL);
  writeOptionalMember(out, "expression", request.expression);
  writeOptionalMember(out, "files", request.files);
  writeOptionalMember(out, "keepHeaded", request.keepHeaded);
  writeOptionalMember(out, "key", request.key);
  writeOptionalMember(out, "modifiers", request.modifiers);
  writeOptionalMember(out, "node", request.node);
  writeOptionalMember(out, "outputDir", request.outputDir);
  writeOptionalMember(out, "outputPath", request.outputPath);
  out.key("profile");
  out.string(request.profile);
  writeOptionalMember(out, "text", request.text);
  writeOptionalMember(out, "timeout", request.timeout);
  writeOptionalMember(out, "url", request.url);
  out.endObject();
}

WebRequest webRequestFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kKeys> members(json, path);
  WebRequest request;
  request.profile = members.read("profile", readString);
  request.url = members.readOptional("url", readString);
  request.action = members.readOptional("action", readString);
  request.node = members.readOptional("node", readString);
  request.text = members.readOptional("text", readString);
  request.credential = members.readOptional("credential", readString);
  request.key = members.readOptional("key", readString);
  request.modifiers = members.readOptional("modifiers", readString);
  request.expectText = members.readOptional("expectText", readString);
  request.files = members.readOptional("files", readString);
  request.outputDir = members.readOptional("outputDir", readString);
  request.outputPath = members.readOptional("outputPath", readString);
  request.baselinePath = members.readOptional("baselinePath", readString);
  request.expression = members.readOptional("expression", readString);
  request.cdpURL = members.readOptional("cdpURL", readString);
  request.expectURL = members.readOptional("expectURL", readString);
  request.timeout = members.readOptional("timeout", readDouble);
  request.keepHeaded = members.readOptional("keepHeaded", readBool);
  return request;
}

}  // namespace quorbelui::cli
