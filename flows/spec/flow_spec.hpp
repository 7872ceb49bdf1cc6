#pragma once
// A flow: a named, ordered journey of open, act, verify and diff steps
// through a scenario or a web page, with its JSON form.
//
// JSON form: {"name", "scenario"?, "url"?, "steps": [{"action", "scenario"?,
// "url"?, "node"?, "verb"?, "text"?, "expectText"?}]}; absent fields are left
// out, and read as absent when missing or null.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

enum class FlowAction { open, act, verify, diff };

// The raw value ("open", "act", "verify", "diff").
std::string_view rawValue(FlowAction action);
// Every case in declaration order.
const std::vector<FlowAction>& allFlowActions();

struct FlowStep {
  FlowAction action = FlowAction::open;
  std::optional<std::string> scenario;
  std::optional<std::string> url;
  std::optional<std::string> node;
  std::optional<std::string> verb;
  std::optional<std::string> text;
  std::optional<std::string> expectText;

  friend bool operator==(const FlowStep&, const FlowStep&) = default;
};

struct FlowSpec {
  std::string name;
  std::optional<std::string> scenario;
  std::optional<std::string> url;
  std::vector<FlowStep> steps;

  friend bool operator==(const FlowSpec&, const FlowSpec&) = default;

  // Reads one JSON document and checks the name and the steps. JSON faults
  // are the reader's JsonError; an all-blank name or no steps throws
  // ValidationError with the message alone.
  static FlowSpec decode(std::string_view bytes);

  // The largest flow file read: well above what a recording writes (ten
  // thousand steps take about 1.4 MB).
  static constexpr std::size_t maxFileBytes = std::size_t(16) << 20;
  // Reads and decodes the file; one over `maxFileBytes` is refused as the
  // file reader refuses it.
  static FlowSpec readFile(const std::filesystem::path& path);
};

void writeJson(foundation::JsonWriter& out, const FlowStep& step);
void writeJson(foundation::JsonWriter& out, const FlowSpec& spec);
FlowAction flowActionFromJson(foundation::JsonValue json, const foundation::JsonPath& path);

}  // namespace quorbelui::cli
