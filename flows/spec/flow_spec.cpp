#include "flows/spec/flow_spec.hpp"

#include <array>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_members.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/output/validation_error.hpp"

namespace quorbelui::cli {
namespace {

using foundation::JsonKeys;
using foundation::JsonMembers;
using foundation::JsonPath;
using foundation::JsonValue;
using foundation::JsonWriter;
using foundation::readString;
using foundation::writeOptionalMember;

namespace flow_spec_texts {
constexpr std::array<std::string_view, 4> kActionRawValues{"open", "act", "verify", "diff"};
constexpr std::string_view kEmptyName = "flow spec 'name' must be non-empty";
constexpr std::string_view kNoSteps = "flow spec 'steps' must contain at least one step";
}  // namespace flow_spec_texts

constexpr JsonKeys kFlowSpecKeys{"name", "scenario", "url", "steps"};
constexpr JsonKeys kFlowStepKeys{"action", "scenario", "url", "node", "verb", "text", "expectText"};

FlowStep flowStepFromJson(JsonValue json, const JsonPath& path) {
  JsonMembers<kFlowStepKeys> members(json, path);
  FlowStep step;
  step.action = members.read("action", flowActionFromJson);
  step.scenario = members.readOptional("scenario", readString);
  step.url = members.readOptional("url", readString);
  step.node = members.readOptional("node", readString);
  step.verb = members.readOptional("verb", readString);
  step.text = members.readOptional("text", readString);
  step.expectText = members.readOptional("expectText", readString);
  return step;
}

}  // namespace

std::string_view rawValue(FlowAction action) {
  return flow_spec_texts::kActionRawValues[static_cast<std::size_t>(action)];
}

const std::vector<FlowAction>& allFlowActions() {
  static const std::vector<FlowAction> actions{FlowAction::open, FlowAction::act, FlowAction::verify, FlowAction::diff};
  return actions;
}

FlowAction flowActionFromJson(JsonValue json, const JsonPath& path) {
  const std::string text = readString(json, path);
  for (FlowAction action : allFlowActions())
    if (rawValue(action) == text) return action;
  throw foundation::JsonError::dataCorrupted("cannot initialize FlowAction from invalid String value " + text,
                                             path.text());
}

FlowSpec FlowSpec::readFile(const std::filesystem::path& path) {
  return decode(foundation::readFile(path, maxFileBytes));
}

FlowSpec FlowSpec::decode(std::string_view bytes) {
  foundation::JsonDocument document = foundation::parseJson(bytes);
  const JsonPath root;
  JsonMembers<kFlowSpecKeys> members(document.root(), root);
  FlowSpec spec;
  spec.name = members.read("name", readString);
  spec.scenario = members.readOptional("scenario", readString);
  spec.url = members.readOptional("url", readString);
  spec.steps = members.read("steps", [](JsonValue value, const JsonPath& path) {
    return foundation::readJsonList<FlowStep>(value, path, flowStepFromJson);
  });
  if (foundation::trimWhitespace(spec.name).empty())
    throw ValidationError::invalidValue(std::string(flow_spec_texts::kEmptyName));
  if (spec.steps.empty()) throw ValidationError::invalidValue(std::string(flow_spec_texts::kNoSteps));
  return spec;
}

// Keys in byte order.
void writeJson(JsonWriter& out, const FlowStep& step) {
  out.beginObject();
  out.key("action");
  out.string(rawValue(step.action));
  writeOptionalMember(out, "expectText", step.expectText);
  writeOptionalMember(out, "node", step.node);
  writeOptionalMember(out, "scenario", step.scenario);
  writeOptionalMember(out, "text", step.text);
  writeOptionalMember(out, "url", step.url);
  writeOptionalMember(out, "verb", step.verb);
  out.endObject();
}

void writeJson(JsonWriter& out, const FlowSpec& spec) {
  out.beginObject();
  out.key("name");
  out.string(spec.name);
  writeOptionalMember(out, "scenario", spec.scenario);
  out.key("steps");
  foundation::writeJsonList(out, spec.steps);
  writeOptionalMember(out, "url", spec.url);
  out.endObject();
}

}  // namespace quorbelui::cli
