#pragma once
// The outcome of a witnessed act: what was acted on, whether the tree
// changed, the delta, and the standard rules' judgement before and after.

#include <string>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {

struct WitnessActReport {
  std::string subject;
  std::string verb;
  std::string path;
  bool changed = false;
  TreeDelta delta;
  Quorbel before;
  Quorbel after;

  friend bool operator==(const WitnessActReport&, const WitnessActReport&) = default;
};

void writeJson(foundation::JsonWriter& out, const WitnessActReport& report);
// All seven keys required.
WitnessActReport witnessActReportFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
