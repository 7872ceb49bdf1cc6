#include "flows/recording/flow_recorder.hpp"

#include "runtime/output/validation_error.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::FlowRecorder {
namespace {

namespace flow_recorder_texts {
constexpr std::string_view kEmptyAction = "recorded action cannot be empty";
constexpr std::string_view kEmptyTarget = "open action requires a target URL or scenario";
constexpr std::string_view kInvalidAction = "invalid action '";
constexpr std::string_view kExpectedAny = "'; expected verify, diff, open:<target>, or <verb>:<node>[=<text>]";
constexpr std::string_view kExpectedAct = "'; expected <verb>:<node>[=<text>]";
constexpr std::string_view kEmptyNode = "'; node cannot be empty";
constexpr std::string_view kEmptyName = "flow name must be non-empty";
constexpr std::string_view kOpenPrefix = "open:";
constexpr std::string_view kFallbackSlug = "recorded-flow";
}  // namespace flow_recorder_texts

[[noreturn]] void refuse(std::string message) { throw ValidationError::invalidValue(message); }

FlowStep stepOf(FlowAction action) { return FlowStep{action, {}, {}, {}, {}, {}, {}}; }

// The first "=" that no "[...]" group encloses.
std::size_t textSeparator(std::string_view rest) {
  int depth = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '[') ++depth;
    if (rest[i] == ']' && depth > 0) --depth;
    if (rest[i] == '=' && depth == 0) return i;
  }
  return std::string_view::npos;
}

bool survivesInSlug(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

}  // namespace

FlowStep parseAction(std::string_view action) {
  const std::string stripped = foundation::trimWhitespace(action);
  if (stripped.empty()) refuse(std::string(flow_recorder_texts::kEmptyAction));
  if (stripped == "verify") return stepOf(FlowAction::verify);
  if (stripped == "diff") return stepOf(FlowAction::diff);
  if (stripped.starts_with(flow_recorder_texts::kOpenPrefix)) {
    const std::string target =
        foundation::trimWhitespace(std::string_view(stripped).substr(flow_recorder_texts::kOpenPrefix.size()));
    if (target.empty()) refuse(std::string(flow_recorder_texts::kEmptyTarget));
    FlowStep step = stepOf(FlowAction::open);
    if (target.find("://") != std::string::npos)
      step.url = target;
    else
      step.scenario = target;
    return step;
  }
  const std::size_t colon = stripped.find(':');
  if (colon == std::string::npos)
    refuse(std::string(flow_recorder_texts::kInvalidAction) + stripped +
           std::string(flow_recorder_texts::kExpectedAny));
  const std::string verb = foundation::trimWhitespace(std::string_view(stripped).substr(0, colon));
  const std::string_view rest = std::string_view(stripped).substr(colon + 1);
  if (verb.empty() || rest.empty())
    refuse(std::string(flow_recorder_texts::kInvalidAction) + stripped +
           std::string(flow_recorder_texts::kExpectedAct));
  FlowStep step = stepOf(FlowAction::act);
  step.verb = verb;
  const std::size_t equals = textSeparator(rest);
  if (equals == std::string_view::npos) {
    step.node = foundation::trimWhitespace(rest);
  } else {
    step.node = foundation::trimWhitespace(rest.substr(0, equals));
    step.text = std::string(rest.substr(equals + 1));
  }
  if (step.node->empty())
    refuse(std::string(flow_recorder_texts::kInvalidAction) + stripped + std::string(flow_recorder_texts::kEmptyNode));
  return step;
}

FlowSpec buildSpec(std::string_view name, const std::optional<std::string>& scenario,
                   const std::optional<std::string>& url, const std::vector<std::string>& actions,
                   const std::optional<std::string>& expectText) {
  const std::string stripped = foundation::trimWhitespace(name);
  if (stripped.empty()) refuse(std::string(flow_recorder_texts::kEmptyName));
  const bool urlOpens = url && !url->empty();
  FlowSpec spec{stripped, urlOpens ? std::nullopt : scenario, url, {}};
  if (urlOpens) {
    spec.steps.push_back(stepOf(FlowAction::open));
    spec.steps.back().url = url;
  } else if (scenario && !scenario->empty()) {
    spec.steps.push_back(stepOf(FlowAction::open));
    spec.steps.back().scenario = scenario;
  }
  for (const std::string& action : actions) spec.steps.push_back(parseAction(action));
  const std::optional<FlowAction> last =
      spec.steps.empty() ? std::nullopt : std::optional<FlowAction>(spec.steps.back().action);
  if (last != FlowAction::diff && last != FlowAction::verify) {
    spec.steps.push_back(stepOf(FlowAction::verify));
    spec.steps.back().expectText = expectText;
  }
  if (last != FlowAction::diff) spec.steps.push_back(stepOf(FlowAction::diff));
  return FlowSpec::decode(foundation::jsonDocument(spec));
}

std::filesystem::path defaultOutputPath(std::string_view name, const std::filesystem::path& projectRoot) {
  const std::string lowered = foundation::toLowerCase(foundation::trimWhitespace(name));
  std::string slug;
  for (char c : lowered) {
    if (survivesInSlug(c))
      slug += c;
    else if (slug.empty() || slug.back() != '\x01')
      slug += '\x01';
  }
  std::string joined;
  for (char c : slug) joined += c == '\x01' ? '-' : c;
  const std::size_t first = joined.find_first_not_of('-');
  const std::string trimmed =
      first == std::string::npos ? std::string() : joined.substr(first, joined.find_last_not_of('-') - first + 1);
  return projectRoot / ".quorbelui" / "flows" /
         ((trimmed.empty() ? std::string(flow_recorder_texts::kFallbackSlug) : trimmed) + ".json");
}

}  // namespace quorbelui::cli::FlowRecorder
