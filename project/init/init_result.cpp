#include "project/init/init_result.hpp"

namespace quorbelui::cli {
namespace {

using namespace foundation;

constexpr JsonKeys kInitResultKeys{"checksCount", "checksPath", "detectedStack", "dryRun",       "error",
                                   "flowPath",    "nextSteps",  "status",        "workflowPath", "written"};

DetectedProjectStack readStack(JsonValue value, const JsonPath& path) {
  std::optional<DetectedProjectStack> stack = detectedProjectStackFromRaw(readString(value, path));
  if (!stack) throw JsonError::typeMismatch("a detected project stack", path);
  return *stack;
}

}  // namespace

InitResult InitResult::decode(std::string_view bytes) {
  JsonDocument document = parseJson(bytes);
  const JsonPath root;
  JsonMembers<kInitResultKeys> members(document.root(), root);
  InitResult result;
  result.status = members.read("status", readString);
  result.detectedStack = members.read("detectedStack", readStack);
  result.checksPath = members.read("checksPath", readString);
  result.workflowPath = members.readOptional("workflowPath", readString);
  result.flowPath = members.readOptional("flowPath", readString);
  result.checksCount = members.read("checksCount", readInt64);
  result.written = members.read("written", readBool);
  result.dryRun = members.read("dryRun", readBool);
  result.nextSteps = members.read("nextSteps", listReader<std::string>(readString));
  result.error = members.readOptional("error", readString);
  return result;
}

void writeJson(JsonWriter& out, const InitResult& result) {
  out.beginObject();
  out.key("checksCount");
  out.integer(result.checksCount);
  out.key("checksPath");
  out.string(result.checksPath);
  out.key("detectedStack");
  out.string(rawValue(result.detectedStack));
  out.key("dryRun");
  out.boolean(result.dryRun);
  writeOptionalMember(out, "error", result.error);
  writeOptionalMember(out, "flowPath", result.flowPath);
  out.key("nextSteps");
  out.strings(result.nextSteps);
  out.key("status");
  out.string(result.status);
  writeOptionalMember(out, "workflowPath", result.workflowPath);
  out.key("written");
  out.boolean(result.written);
  out.endObject();
}

}  // namespace quorbelui::cli
