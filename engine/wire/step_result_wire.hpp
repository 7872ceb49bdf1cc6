#pragma once
// The wire form of one performed action: the compact delta and, when asked
// for, the compact tree after it, with its quorbel's status and findings.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/wire/compact_delta.hpp"
#include "engine/wire/compact_tree.hpp"
#include "kernel/lint/quorbel.hpp"
#include "platform/foundation/json.hpp"
#include "probe/harness/step_result.hpp"

namespace quorbelui::cli {

struct StepResultWire {
  std::string probe;
  std::string status;  // "PASS" or "FAIL"
  CompactDelta delta;
  std::vector<Finding> findings;
  bool settled = true;
  double elapsedMs = 0;
  std::optional<CompactTree> tree;
  std::optional<std::map<std::string, std::int64_t>> findingCounts;
  std::optional<std::int64_t> omittedFindings;

  StepResultWire(std::string probe, std::string status, CompactDelta delta, std::vector<Finding> findings, bool settled,
                 double elapsedMs, std::optional<CompactTree> tree,
                 std::optional<std::map<std::string, std::int64_t>> findingCounts,
                 std::optional<std::int64_t> omittedFindings);
  // The tree is the after-tree, only with `includeTree`; the before-tree is never sent.
  StepResultWire(const probe::StepResult& step, bool includeTree);

  friend bool operator==(const StepResultWire&, const StepResultWire&) = default;
};

void writeJson(foundation::JsonWriter& out, const StepResultWire& step);
StepResultWire stepResultWireFromJson(foundation::JsonValue json, const foundation::JsonPath& path = {});

}  // namespace quorbelui::cli
