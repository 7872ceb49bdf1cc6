#pragma once
// The answer of the "visualize" request method: which source was drawn, where
// its SVG was stored and how many bytes it holds.

#include <cstdint>
#include <string>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct VisualizationReport {
  // "scenario:<name>", "live:<pid, app path or ?>" or "web:<profile>".
  std::string source;
  std::string path;
  std::int64_t bytes = 0;

  friend bool operator==(const VisualizationReport&, const VisualizationReport&) = default;
};

void writeJson(foundation::JsonWriter& out, const VisualizationReport& report);
VisualizationReport visualizationReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
